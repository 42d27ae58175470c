<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>MachineSelector</name>
    <message>
        <source>USB/IP Selector</source>
        <translation>انتخاب USB/IP</translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>اترنت</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ServerHandler</name>
    <message>
        <source>PCB</source>
        <translation>PCB</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>ServerHandler</name>
    <message>
        <source>PCB</source>
        <translation>برد مدار</translation>
    </message>
</context>
</TS>

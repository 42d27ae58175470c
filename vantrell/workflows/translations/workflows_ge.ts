<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ServerHandler</name>
    <message>
        <source>PCB</source>
        <translation>Platine</translation>
    </message>
</context>
</TS>

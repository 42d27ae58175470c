<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PcbRenderHelper</name>
    <message>
        <source>PCB Layout zu groß!</source>
        <translation>PCB layout too large!</translation>
    </message>
    <message>
        <source>PCB Layout zweite Seite zu groß!</source>
        <translation>PCB layout of the second side too large!</translation>
    </message>
    <message>
        <source>PCB Drill zu groß!</source>
        <translation>PCB drill file too large!</translation>
    </message>
    <message>
        <source>PCB Outline zu groß!</source>
        <translation>PCB outline too large!</translation>
    </message>
</context>
<context>
    <name>STLRenderHelper</name>
    <message>
        <source>Fräsobjekt zu groß!</source>
        <translation>Milling job too large!</translation>
    </message>
</context>
</TS>

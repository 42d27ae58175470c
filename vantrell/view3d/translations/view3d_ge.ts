<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PcbRenderHelper</name>
    <message>
        <source>PCB Layout zu groß!</source>
        <translation>Platinenlayout zu groß!</translation>
    </message>
    <message>
        <source>PCB Layout zweite Seite zu groß!</source>
        <translation>Layout der zweiten Platinenseite zu groß!</translation>
    </message>
    <message>
        <source>PCB Drill zu groß!</source>
        <translation>Bohrbild der Platine zu groß!</translation>
    </message>
    <message>
        <source>PCB Outline zu groß!</source>
        <translation>Platinenumriss zu groß!</translation>
    </message>
</context>
<context>
    <name>STLRenderHelper</name>
    <message>
        <source>Fräsobjekt zu groß!</source>
        <translation>Fräsobjekt zu groß!</translation>
    </message>
</context>
</TS>

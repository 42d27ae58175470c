<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>PcbRenderHelper</name>
    <message>
        <source>PCB Layout zu groß!</source>
        <translation>طرح برد مدار چاپی بیش از حد بزرگ است!</translation>
    </message>
    <message>
        <source>PCB Layout zweite Seite zu groß!</source>
        <translation>طرح روی دوم برد بیش از حد بزرگ است!</translation>
    </message>
    <message>
        <source>PCB Drill zu groß!</source>
        <translation>نقشهٔ سوراخ‌کاری برد بیش از حد بزرگ است!</translation>
    </message>
    <message>
        <source>PCB Outline zu groß!</source>
        <translation>خط برش دور برد بیش از حد بزرگ است!</translation>
    </message>
</context>
<context>
    <name>STLRenderHelper</name>
    <message>
        <source>Fräsobjekt zu groß!</source>
        <translation>قطعهٔ فرزکاری بیش از حد بزرگ است!</translation>
    </message>
</context>
</TS>

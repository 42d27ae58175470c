<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa_IR">
<context>
    <name>PcbStandin</name>
    <message>
        <source>the cutter does not fit in the cut-out %1</source>
        <translation>فرز در برش داخلی %1 جا نمی‌شود</translation>
    </message>
    <message>
        <source>edges come closer than the cutter&apos;s width %1</source>
        <translation>لبه‌ها بیش از پهنای فرز به هم نزدیک می‌شوند، %1</translation>
    </message>
    <message>
        <source>the board outline does not close: a line ends at %1 mm and at %2 mm</source>
        <translation>خط دور برد بسته نیست: یک خط در %1 mm و در %2 mm تمام می‌شود</translation>
    </message>
    <message>
        <source>the outline layer draws no closed board edge</source>
        <translation>لایهٔ خط دور هیچ لبهٔ بسته‌ای برای برد نمی‌کشد</translation>
    </message>
    <message>
        <source>the edges that cross at %1 mm do not tell which side of them is board</source>
        <translation>از لبه‌هایی که در %1 mm یکدیگر را قطع می‌کنند معلوم نیست کدام سمت آن‌ها برد است</translation>
    </message>
    <message>
        <source>--cut-infeed is too small for --zcut: more than 1000 passes</source>
        <translation>مقدار --cut-infeed برای --zcut بسیار کوچک است: بیش از 1000 گذر</translation>
    </message>
    <message>
        <source>the tabs take more than half of the outline %1</source>
        <translation>زبانه‌ها بیش از نیمی از خط دور %1 را می‌گیرند</translation>
    </message>
    <message>
        <source>between %1 mm and %2 mm</source>
        <translation>بین %1 mm و %2 mm</translation>
    </message>
    <message>
        <source>the cutter does not fit into the narrow gap %1: it would stay uncut</source>
        <translation>فرز در شکاف باریک %1 جا نمی‌شود: آنجا بریده نمی‌شود</translation>
    </message>
    <message>
        <source>a line closes off the area %1 only together with another edge: whether it is board cannot be told</source>
        <translation>یک خط ناحیهٔ %1 را تنها همراه با لبه‌ای دیگر می‌بندد: معلوم نیست آن ناحیه جزو برد است یا نه</translation>
    </message>
</context>
</TS>

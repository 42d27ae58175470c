<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PcbStandin</name>
    <message>
        <source>the cutter does not fit in the cut-out %1</source>
        <translation>the cutter does not fit in the cut-out %1</translation>
    </message>
    <message>
        <source>edges come closer than the cutter&apos;s width %1</source>
        <translation>edges come closer than the cutter&apos;s width %1</translation>
    </message>
    <message>
        <source>the board outline does not close: a line ends at %1 mm and at %2 mm</source>
        <translation>the board outline does not close: a line ends at %1 mm and at %2 mm</translation>
    </message>
    <message>
        <source>the outline layer draws no closed board edge</source>
        <translation>the outline layer draws no closed board edge</translation>
    </message>
    <message>
        <source>the edges that cross at %1 mm do not tell which side of them is board</source>
        <translation>the edges that cross at %1 mm do not tell which side of them is board</translation>
    </message>
    <message>
        <source>--cut-infeed is too small for --zcut: more than 1000 passes</source>
        <translation>--cut-infeed is too small for --zcut: more than 1000 passes</translation>
    </message>
    <message>
        <source>the tabs take more than half of the outline %1</source>
        <translation>the tabs take more than half of the outline %1</translation>
    </message>
    <message>
        <source>between %1 mm and %2 mm</source>
        <translation>between %1 mm and %2 mm</translation>
    </message>
    <message>
        <source>the cutter does not fit into the narrow gap %1: it would stay uncut</source>
        <translation>the cutter does not fit into the narrow gap %1: it would stay uncut</translation>
    </message>
    <message>
        <source>a line closes off the area %1 only together with another edge: whether it is board cannot be told</source>
        <translation>a line closes off the area %1 only together with another edge: whether it is board cannot be told</translation>
    </message>
</context>
</TS>

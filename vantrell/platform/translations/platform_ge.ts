<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PcbStandin</name>
    <message>
        <source>the cutter does not fit in the cut-out %1</source>
        <translation>der Fräser passt nicht in den Ausschnitt %1</translation>
    </message>
    <message>
        <source>edges come closer than the cutter&apos;s width %1</source>
        <translation>Kanten kommen sich näher, als der Fräser breit ist, %1</translation>
    </message>
    <message>
        <source>the board outline does not close: a line ends at %1 mm and at %2 mm</source>
        <translation>der Platinenumriss ist nicht geschlossen: eine Linie endet bei %1 mm und bei %2 mm</translation>
    </message>
    <message>
        <source>the outline layer draws no closed board edge</source>
        <translation>die Umrisslage zeichnet keinen geschlossenen Platinenrand</translation>
    </message>
    <message>
        <source>the edges that cross at %1 mm do not tell which side of them is board</source>
        <translation>die Kanten, die sich bei %1 mm kreuzen, lassen nicht erkennen, auf welcher Seite die Platine liegt</translation>
    </message>
    <message>
        <source>--cut-infeed is too small for --zcut: more than 1000 passes</source>
        <translation>--cut-infeed ist zu klein für --zcut: mehr als 1000 Durchgänge</translation>
    </message>
    <message>
        <source>the tabs take more than half of the outline %1</source>
        <translation>die Haltestege belegen mehr als die Hälfte des Umrisses %1</translation>
    </message>
    <message>
        <source>between %1 mm and %2 mm</source>
        <translation>zwischen %1 mm und %2 mm</translation>
    </message>
    <message>
        <source>the cutter does not fit into the narrow gap %1: it would stay uncut</source>
        <translation>der Fräser passt nicht in die schmale Lücke %1: sie bliebe ungefräst</translation>
    </message>
    <message>
        <source>a line closes off the area %1 only together with another edge: whether it is board cannot be told</source>
        <translation>eine Linie schließt die Fläche %1 nur zusammen mit einer anderen Kante ab: ob sie zur Platine gehört, ist nicht zu erkennen</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ConverterProcess</name>
    <message>
        <source>%1 crashed and gave no result.</source>
        <translation>%1 ist abgestürzt und hat kein Ergebnis geliefert.</translation>
    </message>
    <message>
        <source>%1 used more than %2 s of processor time and was stopped.</source>
        <translation>%1 hat mehr als %2 s Prozessorzeit gebraucht und wurde beendet.</translation>
    </message>
    <message>
        <source>%1 stood still for %2 s, neither computing nor waiting for a processor (it waited for something else, such as a file that does not answer), and was stopped.</source>
        <translation>%1 stand %2 s lang still, ohne zu rechnen oder auf einen Prozessor zu warten (das Programm wartete auf etwas anderes, etwa eine Datei, die nicht antwortet), und wurde beendet.</translation>
    </message>
    <message>
        <source>%1 ran for %2 s by the clock and was stopped: this system does not show how much processor time a program uses (no /proc), so its time is bounded by the clock instead.</source>
        <translation>%1 lief %2 s lang nach der Uhr und wurde beendet: dieses System zeigt nicht, wie viel Prozessorzeit ein Programm verbraucht (kein /proc), daher wird seine Zeit stattdessen nach der Uhr begrenzt.</translation>
    </message>
    <message>
        <source>%1 wrote more than %2 of messages and was stopped.</source>
        <translation>%1 hat mehr als %2 an Meldungen geschrieben und wurde gestoppt.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 of memory and was stopped.</source>
        <translation>%1 hat mehr als %2 Arbeitsspeicher gebraucht und wurde gestoppt.</translation>
    </message>
</context>
<context>
    <name>DXFSlicer</name>
    <message>
        <source>dxf2gcode could not be started (%1).</source>
        <translation>dxf2gcode konnte nicht gestartet werden (%1).</translation>
    </message>
    <message>
        <source>There is no drawing to convert.</source>
        <translation>Es gibt keine Zeichnung zum Umwandeln.</translation>
    </message>
    <message>
        <source>%1 lies beyond any machine&apos;s reach (%2): the drawing is not converted.</source>
        <translation>%1 liegt außerhalb der Reichweite jeder Maschine (%2): die Zeichnung wird nicht umgewandelt.</translation>
    </message>
    <message>
        <source>The drawing or dxf2gcode&apos;s configuration cannot be written in %1.</source>
        <translation>Die Zeichnung oder die Konfiguration von dxf2gcode kann nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>dxf2gcode ended with code %1 and exported nothing.</source>
        <translation>dxf2gcode endete mit Code %1 und hat nichts exportiert.</translation>
    </message>
    <message>
        <source>dxf2gcode could not convert the drawing: %1</source>
        <translation>dxf2gcode konnte die Zeichnung nicht umwandeln: %1</translation>
    </message>
    <message>
        <source>dxf2gcode could not read its configuration and used its own; run the conversion again.</source>
        <translation>dxf2gcode konnte seine Konfiguration nicht lesen und hat seine eigene verwendet; starten Sie die Umwandlung erneut.</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing</source>
        <translation>In dieser Zeichnung gibt es nichts zu fräsen</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing (skipped: %1)</source>
        <translation>In dieser Zeichnung gibt es nichts zu fräsen (übersprungen: %1)</translation>
    </message>
</context>
<context>
    <name>DXFSplitter</name>
    <message>
        <source>The pocket was cancelled.</source>
        <translation>Die Tasche wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The contour was cancelled.</source>
        <translation>Die Kontur wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: the calculation program %1 cannot be started.</source>
        <translation>Die Tasche konnte nicht berechnet werden: das Berechnungsprogramm %1 lässt sich nicht starten.</translation>
    </message>
    <message>
        <source>The contour could not be calculated: the calculation program %1 cannot be started.</source>
        <translation>Die Kontur konnte nicht berechnet werden: das Berechnungsprogramm %1 lässt sich nicht starten.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: the calculation program stopped without a result.</source>
        <translation>Die Tasche konnte nicht berechnet werden: das Berechnungsprogramm endete ohne Ergebnis.</translation>
    </message>
    <message>
        <source>The contour could not be calculated: the calculation program stopped without a result.</source>
        <translation>Die Kontur konnte nicht berechnet werden: das Berechnungsprogramm endete ohne Ergebnis.</translation>
    </message>
    <message>
        <source>The pocket used more than %1 s of processor time and was stopped; a larger cutter makes fewer rings.</source>
        <translation>Die Tasche hat mehr als %1 s Prozessorzeit gebraucht und wurde beendet; ein größerer Fräser braucht weniger Ringe.</translation>
    </message>
    <message>
        <source>The contour used more than %1 s of processor time and was stopped; a drawing with fewer or simpler outlines takes less time.</source>
        <translation>Die Kontur hat mehr als %1 s Prozessorzeit gebraucht und wurde beendet; eine Zeichnung mit weniger oder einfacheren Umrissen braucht weniger Zeit.</translation>
    </message>
    <message>
        <source>The pocket could not be calculated: %1</source>
        <translation>Die Tasche konnte nicht berechnet werden: %1</translation>
    </message>
    <message>
        <source>The contour could not be calculated: %1</source>
        <translation>Die Kontur konnte nicht berechnet werden: %1</translation>
    </message>
</context>
<context>
    <name>PCBSlicer</name>
    <message>
        <source>The converter ended with code %1 and wrote no G-code.</source>
        <translation>Der Umwandler endete mit Code %1 und hat keinen G-Code geschrieben.</translation>
    </message>
    <message>
        <source>The layer cannot be handed to the converter: its folder %1 cannot be written (%2).</source>
        <translation>Die Lage kann dem Konverter nicht übergeben werden: sein Ordner %1 ist nicht beschreibbar (%2).</translation>
    </message>
    <message>
        <source>The converter %1 could not be started.</source>
        <translation>Der Umwandler %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>There is no layer of this kind to convert.</source>
        <translation>Es gibt keine Lage dieser Art zum Umwandeln.</translation>
    </message>
</context>
<context>
    <name>ReliefPictureReader</name>
    <message>
        <source>This file is no picture that can be read: %1</source>
        <translation>Diese Datei ist kein lesbares Bild: %1</translation>
    </message>
    <message>
        <source>The picture has %1 × %2 pixels, far more than a relief can use; it is not read.</source>
        <translation>Das Bild hat %1 × %2 Pixel, weit mehr als ein Relief nutzen kann; es wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The picture file ends before its picture does (it was cut short); it is not read.</source>
        <translation>Die Bilddatei endet vor ihrem Bild (sie ist abgeschnitten); sie wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The picture has %1 × %2 pixels, more than a relief can use; it is read at %3 × %4.</source>
        <translation>Das Bild hat %1 × %2 Pixel, mehr als ein Relief nutzen kann; es wird mit %3 × %4 gelesen.</translation>
    </message>
    <message>
        <source>The picture cannot be decoded: %1</source>
        <translation>Das Bild kann nicht dekodiert werden: %1</translation>
    </message>
</context>
<context>
    <name>STLSlicerN::STLSlicer</name>
    <message>
        <source>The mesh job failed: %1</source>
        <translation>Der Netzauftrag ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The mesh job was cancelled.</source>
        <translation>Der Netzauftrag wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The mesh measures %1; with the paths of the %2 mm cutter around it the program would measure %3, larger than the machine&apos;s table of %4.</source>
        <translation>Das Netz misst %1; mit den Bahnen des %2-mm-Fräsers darum herum würde das Programm %3 messen, mehr als der Maschinentisch von %4.</translation>
    </message>
    <message>
        <source>The cutter&apos;s diameter, depth per pass and finishing step must be greater than 0.</source>
        <translation>Fräserdurchmesser, Zustellung und Schlichtschritt müssen größer als 0 sein.</translation>
    </message>
    <message>
        <source>Nothing to cut: the cut height is %1 mm.</source>
        <translation>Nichts zu fräsen: die Frästiefe beträgt %1 mm.</translation>
    </message>
    <message>
        <source>The file holds no mesh: no facet or face could be read.</source>
        <translation>Die Datei enthält kein Netz: keine Facette und keine Fläche konnte gelesen werden.</translation>
    </message>
    <message>
        <source>The mesh measures %1 and lies beyond any machine&apos;s reach (%2 mm): it is not sliced.</source>
        <translation>Das Netz misst %1 und liegt außerhalb der Reichweite jeder Maschine (%2 mm): es wird nicht geschnitten.</translation>
    </message>
    <message>
        <source>The mesh is flat: it has no height to cut.</source>
        <translation>Das Netz ist flach: es hat keine Höhe zum Fräsen.</translation>
    </message>
    <message>
        <source>No layer of the mesh lies within the cutting depth.</source>
        <translation>Keine Schicht des Netzes liegt innerhalb der Frästiefe.</translation>
    </message>
    <message>
        <source>The mesh gives no outline to cut around: its faces form no closed cross-section.</source>
        <translation>Das Netz ergibt keinen Umriss zum Umfräsen: seine Flächen bilden keinen geschlossenen Querschnitt.</translation>
    </message>
    <message>
        <source>The mesh job used more than %1 s of processor time and was stopped; a larger cutter or step needs less time.</source>
        <translation>Der Netzauftrag hat mehr als %1 s Prozessorzeit gebraucht und wurde beendet; ein größerer Fräser oder Schritt braucht weniger Zeit.</translation>
    </message>
</context>
<context>
    <name>SplitterJob</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>The drawing&apos;s outlines cannot be offset: %1</source>
        <translation>Die Umrisse der Zeichnung lassen sich nicht versetzen: %1</translation>
    </message>
    <message>
        <source>nothing to cut in this drawing: it has no closed outline to pocket or cut along</source>
        <translation>In dieser Zeichnung gibt es nichts zu fräsen: sie hat keinen geschlossenen Umriss für eine Tasche oder Kontur</translation>
    </message>
    <message>
        <source>The program would be larger than the %1 a program may have: the rings that clear the first %2 % of the pocket already make %3; a larger cutter or depth per pass makes it smaller.</source>
        <translation>Das Programm würde größer als die %1, die ein Programm haben darf: die Ringe, die die ersten %2 % der Tasche räumen, ergeben schon %3; ein größerer Fräser oder eine größere Zustellung macht es kleiner.</translation>
    </message>
    <message>
        <source>The program would be %1, more than the %2 a program may have; a larger cutter or depth per pass makes it smaller.</source>
        <translation>Das Programm wäre %1 groß, mehr als die %2, die ein Programm haben darf; ein größerer Fräser oder eine größere Zustellung macht es kleiner.</translation>
    </message>
</context>
</TS>

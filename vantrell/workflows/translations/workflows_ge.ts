<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DXFWizard</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Select the DXF File</source>
        <translation>DXF-Datei auswählen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Specify the cutting depth and the material</source>
        <translation>Frästiefe und Material festlegen</translation>
    </message>
    <message>
        <source>Enter the Cutting Depth:</source>
        <translation>Frästiefe eingeben:</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Specify the type of your material:</source>
        <translation>Geben Sie die Art Ihres Materials an:</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Select the cutting style</source>
        <translation>Art der Bearbeitung wählen</translation>
    </message>
    <message>
        <source>Engraving</source>
        <translation>Gravieren</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation>Ausräumen</translation>
    </message>
    <message>
        <source>Specify the Cutter Diameter</source>
        <translation>Fräserdurchmesser angeben</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>Einstellungen prüfen</translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>Cutter diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>FileReaderAsync</name>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
</context>
<context>
    <name>ImageWizard</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Select the Image File</source>
        <translation>Bilddatei auswählen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Specify the cutting depth and the material</source>
        <translation>Frästiefe und Material festlegen</translation>
    </message>
    <message>
        <source>Enter the Cutting Depth:</source>
        <translation>Frästiefe eingeben:</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Schwarz/Weiß</source>
        <translation>Schwarz/Weiß</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Select the scan style</source>
        <translation>Bahnrichtung auswählen</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Waagerecht</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>Specify the Scan distance</source>
        <translation>Bahnabstand festlegen</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Tool Diameter</source>
        <translation>Werkzeugdurchmesser</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>Einstellungen prüfen</translation>
    </message>
    <message>
        <source>Material thickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>Cutter diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>The previous picture is still being calculated.</source>
        <translation>Das vorige Bild wird noch berechnet.</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp)</source>
        <translation>Bilddateien (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>No cutter data for this material and diameter</source>
        <translation>Keine Fräserdaten für dieses Material und diesen Durchmesser</translation>
    </message>
    <message>
        <source>Scan distance is needed</source>
        <translation>Ein Bahnabstand ist nötig</translation>
    </message>
    <message>
        <source>Width, height and cutting depth are needed</source>
        <translation>Breite, Höhe und Frästiefe sind nötig</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>File is needed
</source>
        <translation>Eine Datei wird benötigt
</translation>
    </message>
    <message>
        <source>Materialthickness is needed
</source>
        <translation>Die Materialstärke wird benötigt
</translation>
    </message>
    <message>
        <source>Material is needed
</source>
        <translation>Ein Material wird benötigt
</translation>
    </message>
    <message>
        <source>Drill Diameter is needed</source>
        <translation>Der Fräserdurchmesser wird benötigt</translation>
    </message>
</context>
<context>
    <name>ImportWizardPage</name>
    <message>
        <source>File is needed
</source>
        <translation>Eine Datei wird benötigt
</translation>
    </message>
    <message>
        <source>Materialthickness is needed
</source>
        <translation>Die Materialstärke wird benötigt
</translation>
    </message>
    <message>
        <source>Material is needed
</source>
        <translation>Ein Material wird benötigt
</translation>
    </message>
    <message>
        <source>Drill Diameter is needed</source>
        <translation>Der Fräserdurchmesser wird benötigt</translation>
    </message>
    <message>
        <source>Tool database error</source>
        <translation>Fehler in der Werkzeugdatenbank</translation>
    </message>
    <message>
        <source>No cutter data for this material and diameter</source>
        <translation>Keine Fräserdaten für dieses Material und diesen Durchmesser</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>Mode_PCB</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>PCB Bracket</source>
        <translation>Platinenhalter</translation>
    </message>
    <message>
        <source>Load your top gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>Laden Sie die Gerber-Datei der Oberseite, die Sie mit Ihrem Vantrell-CAM-Auftrag erstellt haben. Weitere Informationen finden Sie in unserer Platinen-Anleitung.</translation>
    </message>
    <message>
        <source>PCB Top Layout</source>
        <translation>Platine Oberseite</translation>
    </message>
    <message>
        <source>Load your bottom gerber file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>Laden Sie die Gerber-Datei der Unterseite, die Sie mit Ihrem Vantrell-CAM-Auftrag erstellt haben. Weitere Informationen finden Sie in unserer Platinen-Anleitung.</translation>
    </message>
    <message>
        <source>PCB Bottom Layout</source>
        <translation>Platine Unterseite</translation>
    </message>
    <message>
        <source>Load your drill file made with your Vantrell CAM job. For further information visit our PCB tutorial.</source>
        <translation>Laden Sie die Bohrdatei, die Sie mit Ihrem Vantrell-CAM-Auftrag erstellt haben. Weitere Informationen finden Sie in unserer Platinen-Anleitung.</translation>
    </message>
    <message>
        <source>PCB Drill File</source>
        <translation>Bohrdatei</translation>
    </message>
    <message>
        <source>Load your outline gerber file made with your Vantrell CAM job. Please make sure that your outline file contains only the outmost outline and has a line width greater than 0. For further information visit our PCB tutorial.</source>
        <translation>Laden Sie die Gerber-Datei der Kontur, die Sie mit Ihrem Vantrell-CAM-Auftrag erstellt haben. Die Konturdatei darf nur die äußerste Kontur enthalten, mit einer Linienbreite größer als 0. Weitere Informationen finden Sie in unserer Platinen-Anleitung.</translation>
    </message>
    <message>
        <source>PCB Outline</source>
        <translation>Platinenkontur</translation>
    </message>
    <message>
        <source>Use this button to change the milling settings for your PCB files.</source>
        <translation>Mit dieser Schaltfläche ändern Sie die Fräseinstellungen für Ihre Platinendateien.</translation>
    </message>
    <message>
        <source>PCB Settings</source>
        <translation>Platineneinstellungen</translation>
    </message>
    <message>
        <source>Open Top Layout</source>
        <translation>Oberseite öffnen</translation>
    </message>
    <message>
        <source>Top: </source>
        <translation>Oben: </translation>
    </message>
    <message>
        <source>PCB Top Layout </source>
        <translation>Platine Oberseite </translation>
    </message>
    <message>
        <source>Open Bot Layout</source>
        <translation>Unterseite öffnen</translation>
    </message>
    <message>
        <source>Bot: </source>
        <translation>Unten: </translation>
    </message>
    <message>
        <source>PCB Bottom Layout </source>
        <translation>Platine Unterseite </translation>
    </message>
    <message>
        <source>Open drill file</source>
        <translation>Bohrdatei öffnen</translation>
    </message>
    <message>
        <source>Drill: </source>
        <translation>Bohren: </translation>
    </message>
    <message>
        <source>PCB Drill File </source>
        <translation>Bohrdatei </translation>
    </message>
    <message>
        <source>Open outline file</source>
        <translation>Konturdatei öffnen</translation>
    </message>
    <message>
        <source>Outline: </source>
        <translation>Kontur: </translation>
    </message>
    <message>
        <source>The PCB settings are not available, so the file cannot be converted. Open the PCB settings once and load the file again.</source>
        <translation>Die Platineneinstellungen sind nicht verfügbar, daher kann die Datei nicht umgewandelt werden. Öffnen Sie einmal die Platineneinstellungen und laden Sie die Datei erneut.</translation>
    </message>
    <message>
        <source>Calculating your file.</source>
        <translation>Ihre Datei wird berechnet.</translation>
    </message>
    <message>
        <source>No results, try uploading a different design.</source>
        <translation>Kein Ergebnis, versuchen Sie ein anderes Layout.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Start Tool Length Measurement</source>
        <translation>Werkzeuglängenmessung startet</translation>
    </message>
    <message>
        <source>Start Surface Measurement</source>
        <translation>Oberflächenmessung startet</translation>
    </message>
    <message>
        <source>The PCB settings are not available, so the job cannot start. Open the PCB settings once and start again.</source>
        <translation>Die Platineneinstellungen sind nicht verfügbar, daher kann der Auftrag nicht starten. Öffnen Sie einmal die Platineneinstellungen und starten Sie erneut.</translation>
    </message>
    <message>
        <source>Change to engraving bit</source>
        <translation>Wechseln Sie auf den Gravierstichel</translation>
    </message>
    <message>
        <source>Surface Measurement Complete</source>
        <translation>Oberflächenmessung abgeschlossen</translation>
    </message>
    <message>
        <source>Drilling</source>
        <translation>Bohren</translation>
    </message>
    <message>
        <source>Outline Cutting</source>
        <translation>Konturfräsen</translation>
    </message>
    <message>
        <source>The probed surface of the board gives no usable height, so the job stops. Check the probe contact and the PCB position, then start again.</source>
        <translation>Die angetastete Oberfläche der Platine ergibt keine brauchbare Höhe, daher hält der Auftrag an. Prüfen Sie den Tastkontakt und die Platinenposition und starten Sie dann erneut.</translation>
    </message>
    <message>
        <source>info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>First select a file</source>
        <translation>Wählen Sie zuerst eine Datei</translation>
    </message>
    <message>
        <source>Change to %1mm outline milling cutter</source>
        <translation>Wechseln Sie auf den %1-mm-Konturfräser</translation>
    </message>
    <message>
        <source>%1 gave no G-code:
%2</source>
        <translation>%1 ergab keinen G-Code:
%2</translation>
    </message>
    <message>
        <source>Larger than the PCB blank: enlarge the blank in the PCB settings or load a smaller design.</source>
        <translation>Größer als der Platinenrohling: vergrößern Sie den Rohling in den PCB-Einstellungen oder laden Sie ein kleineres Layout.</translation>
    </message>
</context>
<context>
    <name>Mode_STL</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Open dxf, stl and picture files with this wizard.</source>
        <translation>Öffnen Sie mit diesem Assistenten DXF-, STL- und Bilddateien.</translation>
    </message>
    <message>
        <source>Import File</source>
        <translation>Datei importieren</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Einstellungen:</translation>
    </message>
    <message>
        <source>Cutter Diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Cutting Depth</source>
        <translation>Frästiefe</translation>
    </message>
    <message>
        <source>cutting depth</source>
        <translation>Frästiefe</translation>
    </message>
    <message>
        <source>Material Thickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>Pocketing</source>
        <translation>Ausräumen</translation>
    </message>
    <message>
        <source>Manual Touch Off</source>
        <translation>Manuelles Antasten</translation>
    </message>
    <message>
        <source>Top View</source>
        <translation>Draufsicht</translation>
    </message>
    <message>
        <source>Change your end mill settings and materials used by the import file wizard.</source>
        <translation>Ändern Sie die Fräser- und Materialeinstellungen, die der Importassistent verwendet.</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D-Einstellungen</translation>
    </message>
    <message>
        <source>Can´t calculate this File.</source>
        <translation>Diese Datei kann nicht berechnet werden.</translation>
    </message>
    <message>
        <source>Busy: the previous drawing is still being calculated.</source>
        <translation>Beschäftigt: Die vorige Zeichnung wird noch berechnet.</translation>
    </message>
    <message>
        <source>Success.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Calculating your file.</source>
        <translation>Ihre Datei wird berechnet.</translation>
    </message>
    <message>
        <source>Not sufficient cutter information for this diameter
Add upper/lower diamter settings to this Material!</source>
        <translation>Nicht genügend Fräserdaten für diesen Durchmesser
Legen Sie für dieses Material Einstellungen für einen größeren und einen kleineren Durchmesser an!</translation>
    </message>
    <message>
        <source>No results, try uploading a different design.</source>
        <translation>Kein Ergebnis, versuchen Sie es mit einem anderen Entwurf.</translation>
    </message>
    <message>
        <source>Unsupported filetype. Please try another STL design.</source>
        <translation>Dateityp nicht unterstützt. Bitte versuchen Sie einen anderen STL-Entwurf.</translation>
    </message>
    <message>
        <source>Please select a DXF or STL file first.

You can start a new project by clicking the button import file.

For further information please view the tutorials in our download section.</source>
        <translation>Bitte wählen Sie zuerst eine DXF- oder STL-Datei.

Ein neues Projekt beginnen Sie mit der Schaltfläche „Datei importieren“.

Weitere Informationen finden Sie in den Anleitungen in unserem Downloadbereich.</translation>
    </message>
    <message>
        <source>Mill</source>
        <translation>Fräsen</translation>
    </message>
    <message>
        <source>Milling process completed</source>
        <translation>Fräsvorgang abgeschlossen</translation>
    </message>
    <message>
        <source>Pocket: %1 rings so far (%2 of %3 s)</source>
        <translation>Tasche: bisher %1 Ringe (%2 von %3 s)</translation>
    </message>
    <message>
        <source>Contour: calculating (%1 of %2 s)</source>
        <translation>Kontur: wird berechnet (%1 von %2 s)</translation>
    </message>
</context>
<context>
    <name>PCBChangeMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Please change Tool from xxx to xxx</source>
        <translation>Bitte wechseln Sie das Werkzeug von xxx auf xxx</translation>
    </message>
    <message>
        <source>Use the 13mm and 17mm wrenches to loosen the collet nut on the spindle. If there is a tool installed, remove it carefully and replace it with the new tool. Use the wrenches to tighten the collet again.</source>
        <translation>Lösen Sie die Spannzangenmutter der Spindel mit dem 13-mm- und dem 17-mm-Schlüssel. Ist ein Werkzeug eingesetzt, nehmen Sie es vorsichtig heraus und setzen Sie das neue ein. Ziehen Sie die Spannzange mit den Schlüsseln wieder fest.</translation>
    </message>
    <message>
        <source>Please confirm the toolchange and press play to continue.</source>
        <translation>Bitte bestätigen Sie den Werkzeugwechsel und drücken Sie Start, um fortzufahren.</translation>
    </message>
    <message>
        <source>Confirm the Toolchange</source>
        <translation>Werkzeugwechsel bestätigen</translation>
    </message>
    <message>
        <source>Change milling cutter</source>
        <translation>Fräser wechseln</translation>
    </message>
</context>
<context>
    <name>Pcb_Settings</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>PCB Board</source>
        <translation>Platine</translation>
    </message>
    <message>
        <source>Define the dimension of the PCB.</source>
        <translation>Legen Sie die Abmessungen der Platine fest.</translation>
    </message>
    <message>
        <source>PCB Size in X-Direction</source>
        <translation>Platinengröße in X-Richtung</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>PCB Size in Y-Direction</source>
        <translation>Platinengröße in Y-Richtung</translation>
    </message>
    <message>
        <source>PCB Thickness</source>
        <translation>Platinendicke</translation>
    </message>
    <message>
        <source>PCB Position</source>
        <translation>Platinenposition</translation>
    </message>
    <message>
        <source>This setting defines the lower left position of your PCB. You can either follow the instruction for our PCB holder or manually define the lower left position of your PCB.</source>
        <translation>Diese Einstellung legt die linke untere Ecke Ihrer Platine fest. Sie können der Anleitung für unseren Platinenhalter folgen oder die linke untere Ecke Ihrer Platine von Hand festlegen.</translation>
    </message>
    <message>
        <source>PCB Position in X-Direction</source>
        <translation>Platinenposition in X-Richtung</translation>
    </message>
    <message>
        <source>PCB Position in Y-Direction</source>
        <translation>Platinenposition in Y-Richtung</translation>
    </message>
    <message>
        <source>Tool change position</source>
        <translation>Werkzeugwechselposition</translation>
    </message>
    <message>
        <source>This setting defines the tool change position of your PCB. You can follow our instruction in the PCB holder tutorial for further information. Otherwise you can also define the suitable coordinates manually.</source>
        <translation>Diese Einstellung legt die Werkzeugwechselposition für Ihre Platine fest. Weitere Informationen finden Sie in unserer Anleitung zum Platinenhalter. Sie können die passenden Koordinaten aber auch von Hand festlegen.</translation>
    </message>
    <message>
        <source>Probe Position in X Direction</source>
        <translation>Messposition in X-Richtung</translation>
    </message>
    <message>
        <source>Probe Position in Y Direction</source>
        <translation>Messposition in Y-Richtung</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Haltestege</translation>
    </message>
    <message>
        <source>Tabs hold your PCB whilst cutting the outline. We recommend to keep the value at least at 2.</source>
        <translation>Haltestege halten Ihre Platine beim Ausfräsen der Kontur. Wir empfehlen mindestens 2.</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Durchgänge</translation>
    </message>
    <message>
        <source>Passes defines the isolation distance between your paths. Set it to 1 to cut your PCBs fast.</source>
        <translation>Die Durchgänge bestimmen den Isolationsabstand zwischen Ihren Leiterbahnen. Mit 1 fräsen Sie Ihre Platinen am schnellsten.</translation>
    </message>
    <message>
        <source>Engraving Bit</source>
        <translation>Gravierstichel</translation>
    </message>
    <message>
        <source>Define the Engraving Bit.</source>
        <translation>Legen Sie den Gravierstichel fest.</translation>
    </message>
    <message>
        <source>Tip Diameter</source>
        <translation>Spitzendurchmesser</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>° Grad</source>
        <translation>° Grad</translation>
    </message>
    <message>
        <source>Feedrate</source>
        <translation>Vorschub</translation>
    </message>
    <message>
        <source>mm/min</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Mill depth</source>
        <translation>Frästiefe</translation>
    </message>
    <message>
        <source>Cut width</source>
        <translation>Schnittbreite</translation>
    </message>
    <message>
        <source>Outline Bit</source>
        <translation>Konturfräser</translation>
    </message>
    <message>
        <source>Define the Outline Bit.</source>
        <translation>Legen Sie den Konturfräser fest.</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Durchmesser</translation>
    </message>
    <message>
        <source>Mill Stepover</source>
        <translation>Zustellung</translation>
    </message>
    <message>
        <source>Drill Bit</source>
        <translation>Bohrer</translation>
    </message>
    <message>
        <source>Define the Drill-Feedrate of your engraving bits.</source>
        <translation>Legen Sie den Bohrvorschub Ihrer Gravierstichel fest.</translation>
    </message>
    <message>
        <source>Drill-Feedrate</source>
        <translation>Bohrvorschub</translation>
    </message>
</context>
<context>
    <name>STLWizard</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Select your .STL file</source>
        <translation>Wählen Sie Ihre .STL-Datei</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Measure the material</source>
        <translation>Material messen</translation>
    </message>
    <message>
        <source>Enter the thickness of your material</source>
        <translation>Geben Sie die Stärke Ihres Materials ein</translation>
    </message>
    <message>
        <source>Materialthickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Specify the type of your material</source>
        <translation>Geben Sie die Art Ihres Materials an</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Measure your cutting tool</source>
        <translation>Fräser messen</translation>
    </message>
    <message>
        <source>Cutting/Object Height</source>
        <translation>Schnitt-/Objekthöhe</translation>
    </message>
    <message>
        <source>Specify the Cutter Diameter         </source>
        <translation>Fräserdurchmesser angeben         </translation>
    </message>
    <message>
        <source>cutter diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>Review your Settings</source>
        <translation>Einstellungen prüfen</translation>
    </message>
    <message>
        <source>Material Thickness</source>
        <translation>Materialstärke</translation>
    </message>
    <message>
        <source>Cutter Diameter</source>
        <translation>Fräserdurchmesser</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>The file is too large to convert.</source>
        <translation>Die Datei ist zu groß für die Umwandlung.</translation>
    </message>
    <message>
        <source>The file is still being converted.</source>
        <translation>Die Datei wird noch umgewandelt.</translation>
    </message>
    <message>
        <source>Calculating the tool paths: %1 %</source>
        <translation>Werkzeugwege werden berechnet: %1 %</translation>
    </message>
</context>
<context>
    <name>ServerHandler</name>
    <message>
        <source>PCB</source>
        <translation>Platine</translation>
    </message>
</context>
<context>
    <name>TcpSender</name>
    <message>
        <source>Network error
Kein Internet oder Server offline
</source>
        <translation>Netzwerkfehler
Kein Internet oder Server offline
</translation>
    </message>
</context>
<context>
    <name>TurnOutline</name>
    <message>
        <source>The outline around the second side would take %1 passes, more than %2: it is not cut. Raise the outline bit&apos;s mill stepover in the PCB settings.</source>
        <translation>Die Kontur um die zweite Seite bräuchte %1 Durchgänge, mehr als %2: Sie wird nicht gefräst. Erhöhen Sie die Zustellung des Konturfräsers in den Platineneinstellungen.</translation>
    </message>
</context>
<context>
    <name>wizardstl</name>
    <message>
        <source>3D Wizard</source>
        <translation>3D-Assistent</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>STL</source>
        <translation>STL</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Drag the wizard with the left mouse button.</source>
        <translation>Ziehen Sie den Assistenten mit der linken Maustaste.</translation>
    </message>
</context>
</TS>

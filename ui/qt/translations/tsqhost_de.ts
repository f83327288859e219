<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ReportTexts</name>
    <message>
        <source>no sheet entry names this drawing link, so following it opens nothing</source>
        <translation>kein Blatteintrag nennt diesen Zeichnungslink, daher öffnet er nichts</translation>
    </message>
    <message>
        <source>its path holds a &quot;!&quot;, which following reads as the start of the sheet name, so it would open &quot;%1&quot;</source>
        <translation>sein Pfad enthält ein „!“, das beim Folgen als Beginn des Blattnamens gelesen wird, daher würde er „%1“ öffnen</translation>
    </message>
    <message>
        <source>its sheet entry &quot;%1&quot; names no sheet after &quot;!&quot;</source>
        <translation>sein Blatteintrag „%1“ nennt nach „!“ kein Blatt</translation>
    </message>
    <message>
        <source>the linked drawing does not exist</source>
        <translation>die verknüpfte Zeichnung existiert nicht</translation>
    </message>
    <message>
        <source>the linked drawing could not be opened: %1</source>
        <translation>die verknüpfte Zeichnung konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>the linked drawing does not open: %1</source>
        <translation>die verknüpfte Zeichnung lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>the linked drawing has sheets that could not be read: %1</source>
        <translation>die verknüpfte Zeichnung hat Blätter, die nicht gelesen werden konnten: %1</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; of the linked drawing is a background sheet</source>
        <translation>das Blatt „%1“ der verknüpften Zeichnung ist ein Hintergrundblatt</translation>
    </message>
    <message>
        <source>the linked drawing has no sheet &quot;%1&quot;</source>
        <translation>die verknüpfte Zeichnung hat kein Blatt „%1“</translation>
    </message>
    <message>
        <source>the linked file does not exist</source>
        <translation>die verknüpfte Datei existiert nicht</translation>
    </message>
    <message>
        <source>not a well-formed web address: %1</source>
        <translation>keine gültige Webadresse: %1</translation>
    </message>
    <message>
        <source>the check failed: %1</source>
        <translation>die Prüfung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>a second link of this object is marked default; only the first counts</source>
        <translation>ein zweiter Link dieses Objekts ist als Standard markiert; nur der erste zählt</translation>
    </message>
    <message>
        <source>no link of this object is marked default</source>
        <translation>kein Link dieses Objekts ist als Standard markiert</translation>
    </message>
    <message>
        <source>a sheet entry without a link of that target on its object</source>
        <translation>ein Blatteintrag, zu dessen Ziel das Objekt keinen Link hat</translation>
    </message>
    <message>
        <source>drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>sheet entry</source>
        <translation>Blatteintrag</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>target</source>
        <translation>Ziel</translation>
    </message>
</context>
<context>
    <name>desktop::DocumentPage</name>
    <message>
        <source>Background sheet</source>
        <translation>Hintergrundblatt</translation>
    </message>
</context>
<context>
    <name>desktop::LinkMapWindow</name>
    <message>
        <source>Link Map</source>
        <translation>Linkkarte</translation>
    </message>
    <message>
        <source>Link Map – %1</source>
        <translation>Linkkarte – %1</translation>
    </message>
</context>
<context>
    <name>desktop::LinksHereView</name>
    <message>
        <source>&amp;Find Links to This Sheet</source>
        <translation>Links auf dieses Blatt &amp;finden</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Click a row to open its drawing at its object.</source>
        <translation>Klicken Sie auf eine Zeile, um ihre Zeichnung bei ihrem Objekt zu öffnen.</translation>
    </message>
    <message>
        <source>No drawing is open.</source>
        <translation>Keine Zeichnung ist geöffnet.</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) open the sheet &quot;%1&quot; of %2</source>
        <translation>
            <numerusform>%n Link öffnet das Blatt „%1“ von %2</numerusform>
            <numerusform>%n Links öffnen das Blatt „%1“ von %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n drawing(s) of its folder looked through).</source>
        <translation>
            <numerusform>%1 (%n Zeichnung seines Ordners durchsucht).</numerusform>
            <numerusform>%1 (%n Zeichnungen seines Ordners durchsucht).</numerusform>
        </translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Nicht gelesen: %1</translation>
    </message>
</context>
<context>
    <name>desktop::LinksPanel</name>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>&amp;Relink…</source>
        <translation>&amp;Umverknüpfen…</translation>
    </message>
    <message>
        <source>&amp;Broken only</source>
        <translation>Nur &amp;defekte</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation>Gründe</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Opens</source>
        <translation>Öffnet</translation>
    </message>
    <message>
        <source>Sheet entry</source>
        <translation>Blatteintrag</translation>
    </message>
    <message>
        <source>broken</source>
        <translation>defekt</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>in Ordnung</translation>
    </message>
    <message>
        <source>%1 (background)</source>
        <translation>%1 (Hintergrund)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s)</source>
        <translation>
            <numerusform>%n Link</numerusform>
            <numerusform>%n Links</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 broken</source>
        <translation>%1, %2 defekt</translation>
    </message>
    <message>
        <source>&amp;This Drawing</source>
        <translation>&amp;Diese Zeichnung</translation>
    </message>
    <message>
        <source>Links &amp;Here</source>
        <translation>Links &amp;hierher</translation>
    </message>
</context>
<context>
    <name>desktop::RelinkDialog</name>
    <message>
        <source>Relink</source>
        <translation>Umverknüpfen</translation>
    </message>
    <message>
        <source>A drive letter matches in either case</source>
        <translation>Laufwerksbuchstaben in Groß- oder Kleinschreibung</translation>
    </message>
    <message>
        <source>Replace the prefix:</source>
        <translation>Anfang ersetzen:</translation>
    </message>
    <message>
        <source>by:</source>
        <translation>durch:</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Ändert</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Preview lists what would change; nothing is written before Apply.</source>
        <translation>Vorschau zeigt, was sich ändern würde; vor „Anwenden“ wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>Give the prefix to replace.</source>
        <translation>Geben Sie den Anfang an, der ersetzt werden soll.</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) would be made; Apply writes and saves the drawing.</source>
        <translation>
            <numerusform>%n Änderung würde gemacht; „Anwenden“ schreibt und speichert die Zeichnung.</numerusform>
            <numerusform>%n Änderungen würden gemacht; „Anwenden“ schreibt und speichert die Zeichnung.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not every link could be read: %1</source>
        <translation>Nicht alle Links konnten gelesen werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) written; the drawing is saved.</source>
        <translation>
            <numerusform>%n Änderung geschrieben; die Zeichnung ist gespeichert.</numerusform>
            <numerusform>%n Änderungen geschrieben; die Zeichnung ist gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The drawing was not saved: %1</source>
        <translation>Die Zeichnung wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>desktop::RenameSheetDialog</name>
    <message>
        <source>Rename Sheet</source>
        <translation>Blatt umbenennen</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Blatt:</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>The links of the drawings in %1 and its sub-folders that open this sheet are changed with it.</source>
        <translation>Die Links der Zeichnungen in %1 und seinen Unterordnern, die dieses Blatt öffnen, werden mit geändert.</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Ändert</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Preview lists what would change; nothing is written before Apply.</source>
        <translation>Vorschau zeigt, was sich ändern würde; vor „Anwenden“ wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>A sheet&apos;s name must not be empty or hold &quot;!&quot;: following a link cuts the drawing&apos;s name from the sheet&apos;s at the first &quot;!&quot;.</source>
        <translation>Der Name eines Blatts darf nicht leer sein und kein „!“ enthalten: Beim Folgen eines Links wird der Name der Zeichnung beim ersten „!“ vom Namen des Blatts getrennt.</translation>
    </message>
    <message>
        <source>The drawing has no sheet &quot;%1&quot;.</source>
        <translation>Die Zeichnung hat kein Blatt „%1“.</translation>
    </message>
    <message>
        <source>The drawing has %1 sheets &quot;%2&quot;, so a link cannot say which it opens.</source>
        <translation>Die Zeichnung hat %1 Blätter „%2“, ein Link kann also nicht angeben, welches er öffnet.</translation>
    </message>
    <message>
        <source>The drawing has a sheet &quot;%1&quot; already.</source>
        <translation>Die Zeichnung hat bereits ein Blatt „%1“.</translation>
    </message>
    <message>
        <source>The drawing could not be read: %1</source>
        <translation>Die Zeichnung konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Nothing can be written, as these links cannot be changed: %1</source>
        <translation>Nichts kann geschrieben werden, da diese Links nicht geändert werden können: %1</translation>
    </message>
    <message>
        <source>Apply saves the open drawings %1 with their other unsaved changes.</source>
        <translation>„Anwenden“ speichert die geöffneten Zeichnungen %1 mit ihren übrigen ungespeicherten Änderungen.</translation>
    </message>
    <message>
        <source>Not every drawing of the folder could be read; their links stay as they are: %1</source>
        <translation>Nicht jede Zeichnung des Ordners konnte gelesen werden; ihre Links bleiben, wie sie sind: %1</translation>
    </message>
    <message>
        <source>The sheet was not renamed and nothing was written: %1</source>
        <translation>Das Blatt wurde nicht umbenannt und nichts geschrieben: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s)</source>
        <translation>
            <numerusform>%n Link</numerusform>
            <numerusform>%n Links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 would change in %n drawing(s); Apply renames the sheet and saves every changed drawing.</source>
        <translation>
            <numerusform>Änderungen: %1 in %n Zeichnung; „Anwenden“ benennt das Blatt um und speichert jede geänderte Zeichnung.</numerusform>
            <numerusform>Änderungen: %1 in %n Zeichnungen; „Anwenden“ benennt das Blatt um und speichert jede geänderte Zeichnung.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n drawing(s) could not be saved; each file is whole, old or new, and Preview then Apply again finishes the rest: %2</source>
        <translation>
            <numerusform>%1 von %n Zeichnung konnte nicht gespeichert werden; jede Datei ist vollständig, alt oder neu, und erneut „Vorschau“, dann „Anwenden“ erledigt den Rest: %2</numerusform>
            <numerusform>%1 von %n Zeichnungen konnten nicht gespeichert werden; jede Datei ist vollständig, alt oder neu, und erneut „Vorschau“, dann „Anwenden“ erledigt den Rest: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>desktop::ViewerWindow</name>
    <message>
        <source>Drawing Viewer</source>
        <translation>Zeichnungsbetrachter</translation>
    </message>
    <message>
        <source>Open a drawing with File &gt; Open… (Ctrl+O),
or drop a drawing (.tsq) or a symbol file (.sym) on this window.</source>
        <translation>Öffnen Sie eine Zeichnung mit Datei &gt; Öffnen… (Strg+O),
oder ziehen Sie eine Zeichnung (.tsq) oder Symboldatei (.sym) auf dieses Fenster.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open Drawing</source>
        <translation>Zeichnung öffnen</translation>
    </message>
    <message>
        <source>Drawings and symbols (*.tsq *.sym);;Drawings (*.tsq);;Symbol files (*.sym);;All files (*)</source>
        <translation>Zeichnungen und Symbole (*.tsq *.sym);;Zeichnungen (*.tsq);;Symboldateien (*.sym);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>An &amp;Fenster anpassen</translation>
    </message>
    <message>
        <source>&amp;Links Panel</source>
        <translation>&amp;Linkliste</translation>
    </message>
    <message>
        <source>&amp;Command</source>
        <translation>&amp;Befehl</translation>
    </message>
    <message>
        <source>&amp;Hyperlinks</source>
        <translation>&amp;Hyperlinks</translation>
    </message>
    <message>
        <source>Start the hyperlink command (Ctrl+K)</source>
        <translation>Den Hyperlink-Befehl starten (Strg+K)</translation>
    </message>
    <message>
        <source>&amp;End Command</source>
        <translation>Befehl b&amp;eenden</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Save Drawing As</source>
        <translation>Zeichnung speichern unter</translation>
    </message>
    <message>
        <source>Symbol files (*.sym)</source>
        <translation>Symboldateien (*.sym)</translation>
    </message>
    <message>
        <source>Drawings (*.tsq)</source>
        <translation>Zeichnungen (*.tsq)</translation>
    </message>
    <message>
        <source>%1 is open in another tab: close it before saving over it.</source>
        <translation>%1 ist in einem anderen Reiter geöffnet: Schließen Sie ihn, bevor Sie darüber speichern.</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Gespeichert als %1</translation>
    </message>
    <message>
        <source>%1 – Drawing Viewer</source>
        <translation>%1 – Zeichnungsbetrachter</translation>
    </message>
    <message>
        <source>Error %1 in %2</source>
        <translation>Fehler %1 in %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>Änderungen an %1 vor dem Schließen speichern?</translation>
    </message>
    <message numerus="yes">
        <source>Renamed the sheet; %n drawing(s) saved.</source>
        <translation>
            <numerusform>Blatt umbenannt; %n Zeichnung gespeichert.</numerusform>
            <numerusform>Blatt umbenannt; %n Zeichnungen gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Nicht gelesen: %1</translation>
    </message>
    <message>
        <source>The link map is laid out by Graphviz&apos;s dot program, which is not installed (Debian&apos;s package graphviz).</source>
        <translation>Die Linkkarte wird mit dem Programm dot von Graphviz gezeichnet, das nicht installiert ist (Debian-Paket graphviz).</translation>
    </message>
    <message>
        <source>The link map could not be laid out: %1</source>
        <translation>Die Linkkarte konnte nicht gezeichnet werden: %1</translation>
    </message>
    <message>
        <source>Links &amp;Here</source>
        <translation>Links &amp;hierher</translation>
    </message>
    <message>
        <source>The links of the drawings in this drawing&apos;s folder that open the active sheet</source>
        <translation>Die Links der Zeichnungen im Ordner dieser Zeichnung, die das aktive Blatt öffnen</translation>
    </message>
    <message>
        <source>Show Link &amp;Map</source>
        <translation>Link&amp;karte anzeigen</translation>
    </message>
    <message>
        <source>A picture of the links of the drawings in this drawing&apos;s folder</source>
        <translation>Ein Bild der Links der Zeichnungen im Ordner dieser Zeichnung</translation>
    </message>
    <message>
        <source>&amp;Rename Sheet…</source>
        <translation>Blatt &amp;umbenennen…</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>desktop::LinksHereView</name>
    <message numerus="yes">
        <source>%n link(s) open the sheet &quot;%1&quot; of %2</source>
        <translation>
            <numerusform>%n link opens the sheet &quot;%1&quot; of %2</numerusform>
            <numerusform>%n links open the sheet &quot;%1&quot; of %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n drawing(s) of its folder looked through).</source>
        <translation>
            <numerusform>%1 (%n drawing of its folder looked through).</numerusform>
            <numerusform>%1 (%n drawings of its folder looked through).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>desktop::LinksPanel</name>
    <message numerus="yes">
        <source>%n link(s)</source>
        <translation>
            <numerusform>%n link</numerusform>
            <numerusform>%n links</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>desktop::RelinkDialog</name>
    <message numerus="yes">
        <source>%n change(s) would be made; Apply writes and saves the drawing.</source>
        <translation>
            <numerusform>%n change would be made; Apply writes and saves the drawing.</numerusform>
            <numerusform>%n changes would be made; Apply writes and saves the drawing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) written; the drawing is saved.</source>
        <translation>
            <numerusform>%n change written; the drawing is saved.</numerusform>
            <numerusform>%n changes written; the drawing is saved.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>desktop::RenameSheetDialog</name>
    <message numerus="yes">
        <source>%n link(s)</source>
        <translation>
            <numerusform>%n link</numerusform>
            <numerusform>%n links</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 would change in %n drawing(s); Apply renames the sheet and saves every changed drawing.</source>
        <translation>
            <numerusform>%1 would change in %n drawing; Apply renames the sheet and saves every changed drawing.</numerusform>
            <numerusform>%1 would change in %n drawings; Apply renames the sheet and saves every changed drawing.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n drawing(s) could not be saved; each file is whole, old or new, and Preview then Apply again finishes the rest: %2</source>
        <translation>
            <numerusform>%1 of %n drawing could not be saved; each file is whole, old or new, and Preview then Apply again finishes the rest: %2</numerusform>
            <numerusform>%1 of %n drawings could not be saved; each file is whole, old or new, and Preview then Apply again finishes the rest: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>desktop::ViewerWindow</name>
    <message numerus="yes">
        <source>Renamed the sheet; %n drawing(s) saved.</source>
        <translation>
            <numerusform>Renamed the sheet; %n drawing saved.</numerusform>
            <numerusform>Renamed the sheet; %n drawings saved.</numerusform>
        </translation>
    </message>
</context>
</TS>

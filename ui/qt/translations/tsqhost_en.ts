<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>ReportTexts</name>
    <message>
        <source>no sheet entry names this drawing link, so following it opens nothing</source>
        <translation>この図面リンクを指すシート指定がないため、たどっても何も開きません</translation>
    </message>
    <message>
        <source>its path holds a &quot;!&quot;, which following reads as the start of the sheet name, so it would open &quot;%1&quot;</source>
        <translation>パスに「!」が含まれており、たどるとシート名の始まりと読まれるため、「%1」が開かれます</translation>
    </message>
    <message>
        <source>its sheet entry &quot;%1&quot; names no sheet after &quot;!&quot;</source>
        <translation>シート指定「%1」の「!」の後にシート名がありません</translation>
    </message>
    <message>
        <source>the linked drawing does not exist</source>
        <translation>リンク先の図面が存在しません</translation>
    </message>
    <message>
        <source>the linked drawing could not be opened: %1</source>
        <translation>リンク先の図面を開けませんでした: %1</translation>
    </message>
    <message>
        <source>the linked drawing does not open: %1</source>
        <translation>リンク先の図面が開きません: %1</translation>
    </message>
    <message>
        <source>the linked drawing has sheets that could not be read: %1</source>
        <translation>リンク先の図面に読み取れないシートがあります: %1</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; of the linked drawing is a background sheet</source>
        <translation>リンク先の図面のシート「%1」は背景シートです</translation>
    </message>
    <message>
        <source>the linked drawing has no sheet &quot;%1&quot;</source>
        <translation>リンク先の図面にシート「%1」がありません</translation>
    </message>
    <message>
        <source>the linked file does not exist</source>
        <translation>リンク先のファイルが存在しません</translation>
    </message>
    <message>
        <source>not a well-formed web address: %1</source>
        <translation>正しい Web アドレスではありません: %1</translation>
    </message>
    <message>
        <source>the check failed: %1</source>
        <translation>チェックに失敗しました: %1</translation>
    </message>
    <message>
        <source>a second link of this object is marked default; only the first counts</source>
        <translation>このオブジェクトの 2 つ目のリンクにも既定の印があります。有効なのは最初のものだけです</translation>
    </message>
    <message>
        <source>no link of this object is marked default</source>
        <translation>このオブジェクトには既定のリンクがありません</translation>
    </message>
    <message>
        <source>a sheet entry without a link of that target on its object</source>
        <translation>オブジェクトに対応するリンクがないシート指定です</translation>
    </message>
    <message>
        <source>drawing</source>
        <translation>図面</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>シンボル</translation>
    </message>
    <message>
        <source>file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>sheet entry</source>
        <translation>シート指定</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>読み取り不可</translation>
    </message>
    <message>
        <source>target</source>
        <translation>リンク先</translation>
    </message>
</context>
<context>
    <name>desktop::DocumentPage</name>
    <message>
        <source>Background sheet</source>
        <translation>背景シート</translation>
    </message>
</context>
<context>
    <name>desktop::LinkMapWindow</name>
    <message>
        <source>Link Map</source>
        <translation>リンクマップ</translation>
    </message>
    <message>
        <source>Link Map – %1</source>
        <translation>リンクマップ – %1</translation>
    </message>
</context>
<context>
    <name>desktop::LinksHereView</name>
    <message>
        <source>&amp;Find Links to This Sheet</source>
        <translation>このシートへのリンクを検索(&amp;F)</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>図面</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>シート</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>リンク先</translation>
    </message>
    <message>
        <source>Click a row to open its drawing at its object.</source>
        <translation>行をクリックすると、その図面をそのオブジェクトの位置で開きます。</translation>
    </message>
    <message>
        <source>No drawing is open.</source>
        <translation>開いている図面がありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) open the sheet &quot;%1&quot; of %2</source>
        <translation>
            <numerusform>%n 件のリンクが %2 のシート「%1」を開きます</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n drawing(s) of its folder looked through).</source>
        <translation>
            <numerusform>%1 (フォルダー内の図面 %n 件を調べました)。</numerusform>
        </translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>読み取れませんでした: %1</translation>
    </message>
</context>
<context>
    <name>desktop::LinksPanel</name>
    <message>
        <source>Links</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>チェック(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Relink…</source>
        <translation>リンク先の置換(&amp;R)…</translation>
    </message>
    <message>
        <source>&amp;Broken only</source>
        <translation>壊れたリンクのみ(&amp;B)</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation>理由</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>シート</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>リンク先</translation>
    </message>
    <message>
        <source>Opens</source>
        <translation>開くファイル</translation>
    </message>
    <message>
        <source>Sheet entry</source>
        <translation>シート指定</translation>
    </message>
    <message>
        <source>broken</source>
        <translation>壊れています</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 (background)</source>
        <translation>%1 (背景)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s)</source>
        <translation>
            <numerusform>%n 件のリンク</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 broken</source>
        <translation>%1、うち %2 件が壊れています</translation>
    </message>
    <message>
        <source>&amp;This Drawing</source>
        <translation>この図面(&amp;T)</translation>
    </message>
    <message>
        <source>Links &amp;Here</source>
        <translation>ここへのリンク(&amp;H)</translation>
    </message>
</context>
<context>
    <name>desktop::RelinkDialog</name>
    <message>
        <source>Relink</source>
        <translation>リンク先の置換</translation>
    </message>
    <message>
        <source>A drive letter matches in either case</source>
        <translation>ドライブ文字の大文字と小文字を区別しない</translation>
    </message>
    <message>
        <source>Replace the prefix:</source>
        <translation>置換する先頭部分:</translation>
    </message>
    <message>
        <source>by:</source>
        <translation>置換後:</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>変更箇所</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>変更前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>変更後</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>シート</translation>
    </message>
    <message>
        <source>Preview lists what would change; nothing is written before Apply.</source>
        <translation>プレビューで変更内容を確認できます。「適用」を押すまで何も書き込まれません。</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>プレビュー(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>適用(&amp;A)</translation>
    </message>
    <message>
        <source>Give the prefix to replace.</source>
        <translation>置換する先頭部分を入力してください。</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) would be made; Apply writes and saves the drawing.</source>
        <translation>
            <numerusform>%n 件を変更します。「適用」で書き込んで図面を保存します。</numerusform>
        </translation>
    </message>
    <message>
        <source>Not every link could be read: %1</source>
        <translation>読み取れなかったリンクがあります: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) written; the drawing is saved.</source>
        <translation>
            <numerusform>%n 件を書き込み、図面を保存しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>The drawing was not saved: %1</source>
        <translation>図面は保存されませんでした: %1</translation>
    </message>
</context>
<context>
    <name>desktop::RenameSheetDialog</name>
    <message>
        <source>Rename Sheet</source>
        <translation>シート名の変更</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>シート:</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>新しい名前:</translation>
    </message>
    <message>
        <source>The links of the drawings in %1 and its sub-folders that open this sheet are changed with it.</source>
        <translation>%1 とそのサブフォルダー内の図面にある、このシートを開くリンクも一緒に変更されます。</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>図面</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>シート</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>変更箇所</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>変更前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>変更後</translation>
    </message>
    <message>
        <source>Preview lists what would change; nothing is written before Apply.</source>
        <translation>プレビューで変更内容を確認できます。「適用」を押すまで何も書き込まれません。</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>プレビュー(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>適用(&amp;A)</translation>
    </message>
    <message>
        <source>A sheet&apos;s name must not be empty or hold &quot;!&quot;: following a link cuts the drawing&apos;s name from the sheet&apos;s at the first &quot;!&quot;.</source>
        <translation>シート名は空にできず、「!」も含められません。リンクをたどるとき、最初の「!」で図面名とシート名が区切られるためです。</translation>
    </message>
    <message>
        <source>The drawing has no sheet &quot;%1&quot;.</source>
        <translation>図面にシート「%1」がありません。</translation>
    </message>
    <message>
        <source>The drawing has %1 sheets &quot;%2&quot;, so a link cannot say which it opens.</source>
        <translation>図面にシート「%2」が %1 枚あるため、リンクがどれを開くのか決められません。</translation>
    </message>
    <message>
        <source>The drawing has a sheet &quot;%1&quot; already.</source>
        <translation>図面にはすでにシート「%1」があります。</translation>
    </message>
    <message>
        <source>The drawing could not be read: %1</source>
        <translation>図面を読み取れませんでした: %1</translation>
    </message>
    <message>
        <source>Nothing can be written, as these links cannot be changed: %1</source>
        <translation>次のリンクを変更できないため、何も書き込めません: %1</translation>
    </message>
    <message>
        <source>Apply saves the open drawings %1 with their other unsaved changes.</source>
        <translation>「適用」すると、開いている図面 %1 はほかの未保存の変更とともに保存されます。</translation>
    </message>
    <message>
        <source>Not every drawing of the folder could be read; their links stay as they are: %1</source>
        <translation>フォルダー内の一部の図面を読み取れませんでした。それらのリンクはそのままです: %1</translation>
    </message>
    <message>
        <source>The sheet was not renamed and nothing was written: %1</source>
        <translation>シート名は変更されず、何も書き込まれませんでした: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s)</source>
        <translation>
            <numerusform>%n 件のリンク</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 would change in %n drawing(s); Apply renames the sheet and saves every changed drawing.</source>
        <translation>
            <numerusform>%n 件の図面で%1が変更されます。「適用」するとシート名を変更し、変更したすべての図面を保存します。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n drawing(s) could not be saved; each file is whole, old or new, and Preview then Apply again finishes the rest: %2</source>
        <translation>
            <numerusform>%n 件の図面のうち %1 件を保存できませんでした。各ファイルは変更前か変更後のどちらかで壊れていません。もう一度「プレビュー」と「適用」を行うと残りが完了します: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>desktop::ViewerWindow</name>
    <message>
        <source>Drawing Viewer</source>
        <translation>図面ビューアー</translation>
    </message>
    <message>
        <source>Open a drawing with File &gt; Open… (Ctrl+O),
or drop a drawing (.tsq) or a symbol file (.sym) on this window.</source>
        <translation>[ファイル] &gt; [開く…] (Ctrl+O) で図面を開くか、
図面 (.tsq) またはシンボル ファイル (.sym) をこのウィンドウにドロップしてください。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open Drawing</source>
        <translation>図面を開く</translation>
    </message>
    <message>
        <source>Drawings and symbols (*.tsq *.sym);;Drawings (*.tsq);;Symbol files (*.sym);;All files (*)</source>
        <translation>図面とシンボル (*.tsq *.sym);;図面 (*.tsq);;シンボル ファイル (*.sym);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>拡大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>縮小(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>ウィンドウに合わせる(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Links Panel</source>
        <translation>リンク一覧(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Command</source>
        <translation>コマンド(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Hyperlinks</source>
        <translation>ハイパーリンク(&amp;H)</translation>
    </message>
    <message>
        <source>Start the hyperlink command (Ctrl+K)</source>
        <translation>ハイパーリンク コマンドを開始します (Ctrl+K)</translation>
    </message>
    <message>
        <source>&amp;End Command</source>
        <translation>コマンドの終了(&amp;E)</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Save Drawing As</source>
        <translation>名前を付けて図面を保存</translation>
    </message>
    <message>
        <source>Symbol files (*.sym)</source>
        <translation>シンボル ファイル (*.sym)</translation>
    </message>
    <message>
        <source>Drawings (*.tsq)</source>
        <translation>図面 (*.tsq)</translation>
    </message>
    <message>
        <source>%1 is open in another tab: close it before saving over it.</source>
        <translation>%1 は別のタブで開いています。上書き保存する前に閉じてください。</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>%1 として保存しました</translation>
    </message>
    <message>
        <source>%1 – Drawing Viewer</source>
        <translation>%1 – 図面ビューアー</translation>
    </message>
    <message>
        <source>Error %1 in %2</source>
        <translation>%2 でエラー %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 を保存しました</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>閉じる前に %1 の変更を保存しますか?</translation>
    </message>
    <message numerus="yes">
        <source>Renamed the sheet; %n drawing(s) saved.</source>
        <translation>
            <numerusform>シート名を変更し、%n 件の図面を保存しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>読み取れませんでした: %1</translation>
    </message>
    <message>
        <source>The link map is laid out by Graphviz&apos;s dot program, which is not installed (Debian&apos;s package graphviz).</source>
        <translation>リンクマップは Graphviz の dot プログラムで配置しますが、インストールされていません (Debian のパッケージ graphviz)。</translation>
    </message>
    <message>
        <source>The link map could not be laid out: %1</source>
        <translation>リンクマップを配置できませんでした: %1</translation>
    </message>
    <message>
        <source>Links &amp;Here</source>
        <translation>ここへのリンク(&amp;H)</translation>
    </message>
    <message>
        <source>The links of the drawings in this drawing&apos;s folder that open the active sheet</source>
        <translation>この図面のフォルダー内の図面にある、アクティブなシートを開くリンク</translation>
    </message>
    <message>
        <source>Show Link &amp;Map</source>
        <translation>リンクマップを表示(&amp;M)</translation>
    </message>
    <message>
        <source>A picture of the links of the drawings in this drawing&apos;s folder</source>
        <translation>この図面のフォルダー内の図面のリンクを図で表示</translation>
    </message>
    <message>
        <source>&amp;Rename Sheet…</source>
        <translation>シート名の変更(&amp;R)…</translation>
    </message>
</context>
</TS>

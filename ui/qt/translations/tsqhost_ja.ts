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
</context>
</TS>

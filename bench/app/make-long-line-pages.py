#!/usr/bin/env python3
"""Writes the long-line pages for the long-line benchmarks into OUT (UTF-8, LF).

  long-line-1k.html        a page whose body holds one line of 1,000 characters
  long-line-100k.html      the same page with a line of 100,000 characters
  long-line-1m.html        the same page with a line of 1,000,000 characters
  long-line-first-1m.html  a page whose FIRST line holds 1,000,000 characters
                           (so the caret rests in it when the page opens)

A long line is minified markup as generated pages have it: tags with
attributes, links, tables and comments, around Japanese text. Its length is
counted in characters (all in the Basic Multilingual Plane, so as many
characters as UTF-16 units); about a quarter of them are Japanese, so the
1,000,000-character line is about 1.46 MB of UTF-8. The long line is the only line of the page longer than 200 characters,
which is how the benchmarks find it. Deterministic (fixed seed).

  python3 bench/app/make-long-line-pages.py OUT
"""
import os
import random
import sys

SENTENCES = [
    "当社は東京都千代田区に本社を置き、ウェブサイトの制作および運用を中心とした事業を展開しています。",
    "営業時間は平日９：００～１８：００です。土日祝日はお休みをいただいております。",
    "新製品「ｽｰﾊﾟｰｴﾃﾞｨﾀ」の発売日が決定しました。詳しくは下記をご覧ください。",
    "価格：１，９８０円（税込）－送料は別途かかります。",
    "お問い合わせは、メールフォームまたはお電話にて承っております。",
    "漢字・ひらがな・カタカナ・英数字ＡＢＣ１２３を含む標準的な日本語の文章です。",
    "Free shipping on orders over 5,000 yen. 送料無料キャンペーン実施中！",
]
TITLES = ["お知らせ", "新着情報", "製品情報", "会社概要", "採用情報", "よくある質問", "イベント"]
LINKS = ["詳細はこちら", "一覧へ戻る", "ページの先頭へ", "資料請求", "お問い合わせ", "ｻﾎﾟｰﾄ"]


def item(rnd, i):
    """One minified news item, as a generator writes it without line breaks."""
    parts = [f'<div class="item" id="item{i}" data-index="{i}">',
             f'<h2 class="title"><span class="no">{i}</span>{rnd.choice(TITLES)} 第{i}号</h2>',
             f'<p class="date">２０２４年{rnd.randint(1, 12)}月{rnd.randint(1, 28)}日</p>']
    for _ in range(rnd.randint(1, 2)):
        parts.append(f"<p>{rnd.choice(SENTENCES)}</p>")
    if rnd.random() < 0.3:
        parts.append("<!-- 担当者メモ：掲載期間を確認すること -->")
    if rnd.random() < 0.3:
        parts.append(f'<table class="price"><tr><th>価格</th><td>{rnd.randint(1, 99) * 100}円</td></tr></table>')
    parts.append('<ul class="links">')
    for k in range(rnd.randint(1, 3)):
        parts.append(f'<li><a href="/news/{i}/{k}.html" title="{rnd.choice(TITLES)}">{rnd.choice(LINKS)}</a></li>')
    parts.append("</ul></div>")
    return "".join(parts)


def long_line(length, prefix="", suffix=""):
    """Prefix, items and suffix making exactly length characters."""
    rnd = random.Random(20240402)
    parts = [prefix]
    size = len(prefix) + len(suffix)
    i = 1
    while True:
        piece = item(rnd, i)
        if size + len(piece) > length:
            break
        parts.append(piece)
        size += len(piece)
        i += 1
    rest = length - size
    # Fill the remainder with one paragraph of text, or spaces between tags.
    unit = "お知らせ一覧 News "
    filler = unit * (rest // len(unit) + 1)
    parts.append(f"<p>{filler[:rest - 7]}</p>" if rest >= 7 else " " * rest)
    parts.append(suffix)
    line = "".join(parts)
    assert len(line) == length, (len(line), length)
    return line


HEAD = ['<!DOCTYPE html>', '<html lang="ja">', '<head>', '<meta charset="UTF-8">',
        '<title>株式会社サンプル｜長い行のページ</title>', '</head>', '<body>',
        '<header id="top"><h1>ニュースアーカイブ</h1></header>']
TAIL = ['<footer>', '<p>このページの内容は予告なく変更される場合があります。</p>',
        '<p><a href="#top">ページの先頭へ</a></p>', '<p>Copyright &copy; 株式会社サンプル</p>',
        '</footer>', '</body>', '</html>']


def page(length):
    """The standard frame with the long line in the body, near the top."""
    return "\n".join(HEAD + [long_line(length, '<main>', '</main>')] + TAIL) + "\n"


def page_first(length):
    """The whole head and the minified body on the first line."""
    prefix = "".join(HEAD) + "<main>"
    return "\n".join([long_line(length, prefix, "</main>")] + TAIL) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "bench-pages"
    os.makedirs(out, exist_ok=True)
    pages = {
        "long-line-1k.html": page(1_000),
        "long-line-100k.html": page(100_000),
        "long-line-1m.html": page(1_000_000),
        "long-line-first-1m.html": page_first(1_000_000),
    }
    for name, text in pages.items():
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the encoding fixtures of tst_text_codec from the texts below.

Code page 932 bytes come from Python's cp932 codec, except the IBM extension
characters, which are written in the form Windows writes them (FA40..FC4B).
Run from this folder; the files are committed, so this is only needed when
the texts change.
"""
import codecs

BOM = codecs.BOM_UTF8


def sjis(text):
    return text.encode("cp932")


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def valid(data, codec):
    try:
        data.decode(codec)
        return True
    except UnicodeDecodeError:
        return False


write("utf8_lf.html", '<meta charset="UTF-8">\n<p>日本語のページ。～①</p>\n'.encode())
write("utf8_bom_crlf.txt", BOM + "日本語のテキスト\r\n２行目\r\n".encode())

# ～ 81 60, － 81 7C, ① 87 40, ㈱ 87 8A, № 87 82, ｶﾀｶﾅ single bytes,
# ⅰ FA 40 and 髙 FB FC (IBM extensions).
write("sjis_crlf.html",
      sjis('<meta charset="Shift_JIS">\r\n<p>日本語のページ。～－①㈱№ｶﾀｶﾅ')
      + b"\xfa\x40\xfb\xfc" + sjis("</p>\r\n"))
write("sjis_lf.txt", sjis("ひらがなとカタカナと漢字\nｶﾀｶﾅ ﾃｷｽﾄ\n"))

# EUC-JP whose bytes also read as code page 932 (as half-width kana and
# odd kanji): only the score can tell them apart.
euc = "こんにちは、世界。\n夏草や兵どもが夢の跡\n".encode("euc_jp")
assert valid(euc, "cp932"), "EUC-JP fixture must also be valid code page 932"
write("eucjp_lf.txt", euc)
write("eucjp_crlf.html",
      '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=EUC-JP">\r\n'
      "<p>日本語のページ。</p>\r\n".encode("euc_jp"))

write("iso2022jp_crlf.txt", "日本語のテキスト。\r\nASCII line\r\n".encode("iso2022_jp"))

# Meta tags that do not match the bytes.
write("meta_sjis_is_utf8.html", '<meta charset="Shift_JIS">\n<p>本当はUTF-8です。</p>\n'.encode())
write("meta_utf8_is_sjis.html",
      sjis('<meta http-equiv="content-type" content="text/html; charset=utf-8">\r\n'
           "<p>本当はShift_JISです。</p>\r\n"))

# Half-width kana alone are also valid EUC-JP (as kanji); the meta tag decides.
halfwidth = sjis("<META CHARSET='X-SJIS'>\r\n<p>ｶﾀｶﾅ ﾃｷｽﾄ</p>\r\n")
assert valid(halfwidth, "euc_jp"), "half-width fixture must also be valid EUC-JP"
write("meta_xsjis_halfwidth.html", halfwidth)

# Fixtures made with the C library's iconv, the reference converter.
import subprocess


def iconv(text, to, frm="UTF-8"):
    return subprocess.run(["iconv", "-f", frm, "-t", to], input=text if isinstance(text, bytes)
                          else text.encode(), capture_output=True, check=True).stdout


# UTF-8 pages with a stray Latin-1 byte, and cut in the middle of the last character.
write("utf8_stray_e9.html",
      '<meta charset="utf-8">\n<p>カフェ caf'.encode() + b"\xe9" + " の日本語。</p>\n".encode())
write("utf8_cut.txt", "日本語のテキスト\n終わり".encode()[:-1])

# EUC-JP with the IBM extensions of the Windows variant (髙 8F F4 FB, 﨑 8F F4 BD).
write("eucjpms_ibm.html",
      iconv('<meta charset="EUC-JP">\n<p>髙橋さんと山﨑さん</p>\n', "EUC-JP-MS"))
# JIS X 0212: ～ 8F A2 B7, ¦ 8F A2 C3, 丂 8F B0 A1; 〜 A1 C1 too.
write("eucjp_x0212.txt", iconv("全角チルダ～と波〜、¦と丂\n", "EUC-JP"))

# UTF-16 with a byte-order mark, both byte orders, CR LF.
write("utf16le_bom.txt", b"\xff\xfe" + iconv("日本語\r\nテキスト\r\n", "UTF-16LE"))
write("utf16be_bom.txt", b"\xfe\xff" + iconv("日本語\r\nテキスト\r\n", "UTF-16BE"))

# Line breaks: CR only, and mixed (CR LF first, then LF and CR).
write("cr_only.txt", "一行目\r二行目\r".encode())
write("mixed_breaks.txt", "一\r\n二\n三\r四\r\n".encode())

# A Shift_JIS page that declares its charset, to be saved as UTF-8.
write("sjis_meta.html",
      iconv('<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">\r\n'
            "<p>日本語</p>\r\n", "CP932"))

# No-break space, line and paragraph separators in CR LF and LF files.
write("separators_crlf.txt", "a\u00a0b\u2028c\u2029d\ufdd0e\r\nf\r\n".encode())
write("separators_lf.txt", "a\u00a0b\u2028c\u2029d\nf\n".encode())

# ISO-2022-JP written with ESC $ @ and ESC ( J, ending without ESC ( B.
write("iso2022jp_1978.txt", b"\x1b$@F|K\\\x1b(J text\r\n\x1b$@8l")

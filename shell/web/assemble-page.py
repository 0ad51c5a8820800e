#!/usr/bin/env python3
"""Puts vemo's page together: the page's markup with its style, its scripts
(in the order given, as one script), the module's script and its
WebAssembly (gzipped, in base 85), the icon as a data URL and the words of shell/texts.h that the
page shows before the module sends any, into one file that needs nothing
else, from disk or from any server."""

import argparse
import base64
import gzip
import html
import pathlib
import re
import struct
import subprocess


def inline_script(text):
    # Only "</script" can end an inline script early; "<\/" is the same
    # string to JavaScript.
    return text.replace("</script", "<\\/script")


def base85(data):
    """RFC 1924's base 85 (Python's b85encode, unpadded: five digits for four
    bytes, where base64 takes 5 1/3), with "." for "<", so that no "</script"
    nor "<!--" can appear in it; page.js reads it back."""
    return base64.b85encode(data).decode("ascii").replace("<", ".")


def packed(path, zopfli):
    """The file gzipped: by zopfli when given, which finds a deflate stream
    about a twentieth shorter than gzip -9 for the same inflater, or else
    by Python's gzip -9. Either way the same file makes the same bytes (no
    time in the header)."""
    if zopfli:
        return subprocess.run([zopfli, "--gzip", "-c", str(path)], check=True,
                              capture_output=True).stdout
    return gzip.compress(path.read_bytes(), 9, mtime=0)


def without_comments(text, comment):
    """The page's own scripts and style without the lines (scripts) or
    blocks (style) that are comments: they are for whoever reads the
    sources, and would be a tenth of the page. Only whole lines of a
    script: none of its strings or template literals spans lines."""
    if comment == "//":
        return "".join(line for line in text.splitlines(keepends=True)
                       if not line.lstrip().startswith("//"))
    return re.sub(r"/\*.*?\*/\n?", "", text, flags=re.S)


def read_texts(header):
    """The header's texts by name: each a run of string literals and earlier
    texts, joined as the compilers join them. Those naming something the
    header does not define (the generated version) are left out."""
    texts = {}
    for name, body in re.findall(r"^#define (VEMO_\w+) (.*)$", header, re.M):
        words = [part[1:-1] if part.startswith('"') else texts.get(part)
                 for part in re.findall(r'"[^"]*"|\w+', body)]
        if words and None not in words:
            texts[name] = "".join(words)
    return texts


def drawn_chunks(png):
    """The PNG with only the chunks that draw it: the picture, its palette
    and its transparency. The icon's file also carries when and by what it
    was made, and the gamma and primaries of sRGB, which a browser assumes
    anyway: 250 bytes of the page's data URL."""
    kept = [png[:8]]
    at = 8
    while at < len(png):
        length = struct.unpack(">I", png[at:at + 4])[0]
        end = at + 12 + length
        if png[at + 4:at + 8] in (b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"):
            kept.append(png[at:end])
        at = end
    return b"".join(kept)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("template", "style", "module", "wasm", "icon", "texts", "notice", "output"):
        parser.add_argument("--" + name, required=True, type=pathlib.Path)
    parser.add_argument("--script", required=True, type=pathlib.Path, action="append")
    parser.add_argument("--zopfli", type=pathlib.Path, help="zopfli, to gzip the WebAssembly with")
    args = parser.parse_args()

    icon = "data:image/png;base64," + base64.b64encode(drawn_chunks(args.icon.read_bytes())).decode("ascii")
    scripts = "\n".join(without_comments(script.read_text(encoding="utf-8"), "//")
                        for script in args.script)
    parts = {
        "@STYLE@": without_comments(args.style.read_text(encoding="utf-8"), "/*"),
        "@PAGE_SCRIPT@": inline_script(scripts),
        "@MODULE_SCRIPT@": inline_script(args.module.read_text(encoding="utf-8")),
        "@ICON@": icon,
        # mtime=0: the same WebAssembly makes the same page.
        "@WASM@": base85(packed(args.wasm, args.zopfli)),
    }
    template = args.template.read_text(encoding="utf-8")
    texts = read_texts(args.texts.read_text(encoding="utf-8"))
    for name in sorted(set(re.findall(r"@(VEMO_\w+)@", template))):
        if name not in texts:
            raise SystemExit(f"{args.template}: {args.texts} has no text {name}")
        text = texts[name]
        # The menus' "&" marks the mnemonic letter ("&&" a plain "&"); the
        # page has no mnemonics, so it shows the letter alone.
        if name.startswith("VEMO_MENU_"):
            text = re.sub(r"&(.)", r"\1", text)
        parts[f"@{name}@"] = html.escape(text, quote=False)
    for marker in ("@STYLE@", "@PAGE_SCRIPT@", "@MODULE_SCRIPT@", "@ICON@", "@WASM@"):
        if marker not in template:
            raise SystemExit(f"{args.template}: no {marker}")
    # One pass over the template, so that a marker's look-alike inside an
    # inserted script stays as it is.
    pattern = re.compile("|".join(re.escape(marker) for marker in parts))
    page = pattern.sub(lambda found: parts[found.group(0)], template)
    # The notice of the library compiled into the WebAssembly (giflib's),
    # which its licence asks to go with every copy: a comment at the top.
    notice = args.notice.read_text(encoding="utf-8").strip()
    if "--" in notice:
        raise SystemExit(f"{args.notice}: a comment cannot hold it (it has \"--\")")
    page = page.replace("<!DOCTYPE html>\n",
                        f"<!DOCTYPE html>\n<!-- Save clip writes its GIF with giflib:\n\n{notice}\n-->\n", 1)
    args.output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()

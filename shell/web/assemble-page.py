#!/usr/bin/env python3
"""Puts vemo's page together: the page's markup with its style, its script,
the module's script (the WebAssembly inside it) and the icon as a data URL,
into one file that needs nothing else, from disk or from any server."""

import argparse
import base64
import pathlib
import re


def inline_script(text):
    # Only "</script" can end an inline script early; "<\/" is the same
    # string to JavaScript.
    return text.replace("</script", "<\\/script")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("template", "style", "script", "module", "icon", "output"):
        parser.add_argument("--" + name, required=True, type=pathlib.Path)
    args = parser.parse_args()

    icon = "data:image/png;base64," + base64.b64encode(args.icon.read_bytes()).decode("ascii")
    parts = {
        "@STYLE@": args.style.read_text(encoding="utf-8"),
        "@PAGE_SCRIPT@": inline_script(args.script.read_text(encoding="utf-8")),
        "@MODULE_SCRIPT@": inline_script(args.module.read_text(encoding="utf-8")),
        "@ICON@": icon,
    }
    template = args.template.read_text(encoding="utf-8")
    for marker in parts:
        if marker not in template:
            raise SystemExit(f"{args.template}: no {marker}")
    # One pass over the template, so that a marker's look-alike inside an
    # inserted script stays as it is.
    pattern = re.compile("|".join(re.escape(marker) for marker in parts))
    page = pattern.sub(lambda found: parts[found.group(0)], template)
    args.output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()

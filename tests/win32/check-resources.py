#!/usr/bin/env python3
"""Checks vemo.exe from Linux: its resources as compiled, read back with
wrestool and icotool (icoutils), among them the application manifest and
the version information, and how it is linked, read with objdump.

    python3 tests/win32/check-resources.py build/win32/shell/win32/vemo.exe

What the resource compiler wrote is what Windows loads, so this reads the
binary records rather than the script: a style bit the compiler adds or
drops, an accelerator that became a virtual key, an icon at the wrong depth
or a resource in another language all show up here.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ENGLISH_US = 1033

RT_ICON, RT_MENU, RT_DIALOG, RT_STRING, RT_ACCELERATOR, RT_GROUP_ICON = 3, 4, 5, 6, 9, 14
RT_VERSION, RT_MANIFEST = 16, 24
VFT_APP, VOS_NT_WINDOWS32, VS_FIXED_SIGNATURE = 0x1, 0x40004, 0xFEEF04BD

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def project_version():
    """The one version number: the project() version in CMakeLists.txt."""
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(vemo VERSION ([0-9.]+)", f.read()).group(1)


def copyright_line():
    with open(os.path.join(SOURCE, "LICENSE")) as f:
        return next(line.strip() for line in f if line.startswith("Copyright "))

WS_CHILD, WS_VISIBLE = 0x40000000, 0x10000000
WS_CAPTION, WS_SYSMENU = 0x00C00000, 0x00080000
WS_GROUP, WS_TABSTOP = 0x00020000, 0x00010000
DS_SETFONT, DS_MODALFRAME = 0x40, 0x80
SS_LEFT, SS_ICON, SS_NOPREFIX = 0x0, 0x3, 0x80
BS_DEFPUSHBUTTON = 0x1
FVIRTKEY, FSHIFT, FCONTROL, FALT, LAST_ENTRY = 0x01, 0x04, 0x08, 0x10, 0x80
MF_POPUP, MF_END = 0x10, 0x80
BUTTON_CLASS, STATIC_CLASS = 0x80, 0x82

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
    return condition


def expect_equal(actual, wanted, what):
    return expect(actual == wanted, f"{what}: got {actual!r}, want {wanted!r}")


# --- reading the binary ------------------------------------------------------


def list_resources(exe):
    """{(type, name): [languages]} from `wrestool -l`; types and names as
    ints when numeric, as all of ours are."""
    out = subprocess.run(["wrestool", "-l", exe], capture_output=True, text=True, check=True)
    found = {}
    for line in out.stdout.splitlines():
        fields = dict(re.findall(r"--(type|name|language)=(\S+)", line))
        if "type" not in fields:
            continue
        key = tuple(int(v) if v.isdigit() else v for v in (fields["type"], fields["name"]))
        found.setdefault(key, []).append(int(fields.get("language", "0")))
    return found


def raw_resource(exe, kind, name):
    out = subprocess.run(
        ["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}",
         f"--language={ENGLISH_US}", exe],
        capture_output=True, check=True)
    return out.stdout


class Reader:
    """Little-endian reads over one resource record."""

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def text(self):
        end = self.pos
        while self.data[end : end + 2] != b"\0\0":
            end += 2
        value = self.data[self.pos : end].decode("utf-16-le")
        self.pos = end + 2
        return value

    def text_or_ordinal(self):
        """A dialog field that holds nothing, a number (0xFFFF first) or a text."""
        first = struct.unpack_from("<H", self.data, self.pos)[0]
        if first == 0:
            self.pos += 2
            return None
        if first == 0xFFFF:
            self.pos += 2
            return self.take("H")
        return self.text()

    def align(self, size):
        self.pos = (self.pos + size - 1) // size * size

    def done(self):
        return self.pos >= len(self.data)


def parse_strings(block_number, data):
    """A string table block: 16 counted UTF-16 strings, ids from
    (block - 1) * 16."""
    reader = Reader(data)
    strings = {}
    for i in range(16):
        length = reader.take("H")
        text = data[reader.pos : reader.pos + 2 * length].decode("utf-16-le")
        reader.pos += 2 * length
        if text:
            strings[(block_number - 1) * 16 + i] = text
    return strings


def parse_menu(data):
    reader = Reader(data)
    version, header_size = reader.take("HH")
    expect_equal((version, header_size), (0, 0), "menu header (a plain MENU, not MENUEX)")
    reader.pos += header_size

    def items():
        result = []
        while True:
            flags = reader.take("H")
            if flags & MF_POPUP:
                result.append((reader.text(), items()))
            else:
                command = reader.take("H")
                result.append((reader.text(), command))
            if flags & MF_END:
                return result

    return items()


def parse_accelerators(data):
    reader = Reader(data)
    entries = []
    while not reader.done():
        flags, key, command, _ = reader.take("HHHH")
        entries.append((flags & ~LAST_ENTRY, key, command))
        if flags & LAST_ENTRY:
            break
    return entries


def parse_dialog(data):
    """Both template forms, DIALOG and DIALOGEX, to the same record."""
    reader = Reader(data)
    extended = struct.unpack_from("<HH", data)[1] == 0xFFFF
    if extended:
        reader.take("HHI")  # version, signature, help id
        ex_style, style = reader.take("II")
    else:
        style, ex_style = reader.take("II")
    count, x, y, cx, cy = reader.take("Hhhhh")
    dialog = {
        "style": style, "ex_style": ex_style, "rect": (x, y, cx, cy),
        "menu": reader.text_or_ordinal(), "class": reader.text_or_ordinal(),
        "caption": reader.text(), "font": None, "controls": [],
    }
    if style & DS_SETFONT:
        points = reader.take("H")
        if extended:
            reader.take("HBB")  # weight, italic, character set
        dialog["font"] = (points, reader.text())
    for _ in range(count):
        reader.align(4)
        if extended:
            reader.take("I")  # help id
            ex_style, style = reader.take("II")
            x, y, cx, cy, control_id = reader.take("hhhhI")
        else:
            style, ex_style = reader.take("II")
            x, y, cx, cy, control_id = reader.take("hhhhH")
        control = {
            "id": control_id & 0xFFFF, "style": style, "ex_style": ex_style,
            "rect": (x, y, cx, cy), "class": reader.text_or_ordinal(),
            "text": reader.text_or_ordinal(),
        }
        creation_data = reader.take("H")
        reader.pos += creation_data
        dialog["controls"].append(control)
    return dialog


def parse_version_node(data, pos):
    """One node of a version resource and the offset after it: (key,
    value, children); a text value as str, a binary one as bytes."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    reader = Reader(data)
    reader.pos = pos + 6
    key = reader.text()
    reader.align(4)
    if is_text:
        # In characters, the closing zero among them.
        value = data[reader.pos : reader.pos + 2 * value_length].decode("utf-16-le").rstrip("\0")
        reader.pos += 2 * value_length
    else:
        value = data[reader.pos : reader.pos + value_length]
        reader.pos += value_length
    children = []
    reader.align(4)
    while reader.pos < end:
        child, reader.pos = parse_version_node(data, reader.pos)
        children.append(child)
        reader.align(4)
    return (key, value, children), end


def icon_images(exe, name, folder):
    """[(width, height, bits per pixel, palette size)] of one icon group, in
    the group's order, from the .ico that wrestool rebuilds."""
    path = os.path.join(folder, f"{name}.ico")
    with open(path, "wb") as f:
        f.write(subprocess.run(
            ["wrestool", "-x", f"--type={RT_GROUP_ICON}", f"--name={name}",
             f"--language={ENGLISH_US}", exe],
            capture_output=True, check=True).stdout)
    out = subprocess.run(["icotool", "-l", path], capture_output=True, text=True, check=True)
    images = []
    for line in out.stdout.splitlines():
        fields = dict(re.findall(r"--([a-z-]+)=(\d+)", line))
        images.append((int(fields["width"]), int(fields["height"]),
                       int(fields["bit-depth"]), int(fields.get("palette-size", 0))))
    return images


# --- what the program must hold ----------------------------------------------


def check_resources(exe):
    found = list_resources(exe)
    for (kind, name), languages in sorted(found.items(), key=str):
        expect_equal(languages, [ENGLISH_US], f"languages of resource type {kind} name {name}")
    # Strings 103 and 109 live in block 7 (ids 96 to 111).
    for key in [(RT_STRING, 7), (RT_MENU, 109), (RT_ACCELERATOR, 109), (RT_DIALOG, 103),
                (RT_GROUP_ICON, 107), (RT_GROUP_ICON, 108), (RT_MANIFEST, 1), (RT_VERSION, 1)]:
        expect(key in found, f"resource type {key[0]} name {key[1]} missing")
    if failures:
        return

    expect_equal(parse_strings(7, raw_resource(exe, RT_STRING, 7)),
                 {103: "vemo", 109: "VEMO"}, "string table")

    expect_equal(parse_menu(raw_resource(exe, RT_MENU, 109)),
                 [("&File", [("E&xit", 105)]), ("&Help", [("&About ...", 104)])], "menu 109")

    # Alt and a character code: no virtual-key, Shift or Ctrl flag. "?" is
    # then whatever key the layout types it with.
    expect_equal(parse_accelerators(raw_resource(exe, RT_ACCELERATOR, 109)),
                 [(FALT, ord("?"), 104), (FALT, ord("/"), 104)], "accelerators 109")

    check_dialog(parse_dialog(raw_resource(exe, RT_DIALOG, 103)))
    check_manifest(raw_resource(exe, RT_MANIFEST, 1))
    check_version(raw_resource(exe, RT_VERSION, 1))

    with tempfile.TemporaryDirectory() as folder:
        expect_equal(icon_images(exe, 107, folder), [(32, 32, 4, 16), (16, 16, 4, 16)],
                     "icon 107 (width, height, bits, colours)")
        expect_equal(icon_images(exe, 108, folder), [(16, 16, 4, 16)],
                     "icon 108 (width, height, bits, colours)")


def check_dialog(dialog):
    # WS_VISIBLE: without it the box would wait for an idle queue that the
    # endless frames never leave.
    expect_equal(hex(dialog["style"]),
                 hex(DS_MODALFRAME | DS_SETFONT | WS_CAPTION | WS_SYSMENU | WS_VISIBLE),
                 "About style")
    expect_equal(dialog["ex_style"], 0, "About extended style")
    expect_equal(dialog["rect"], (22, 17, 230, 75), "About position and size")
    expect_equal((dialog["menu"], dialog["class"]), (None, None), "About menu and class")
    expect_equal(dialog["caption"], "About", "About caption")
    expect_equal(dialog["font"], (8, "System"), "About font")

    def is_class(control, ordinal, name):
        value = control["class"]
        return value == ordinal or (isinstance(value, str) and value.lower() == name)

    controls = dialog["controls"]
    if not expect_equal(len(controls), 4, "About control count"):
        return
    icon, version, second, ok = controls
    child = WS_CHILD | WS_VISIBLE
    wanted = [
        (icon, 2, "static", 107, (14, 9, 16, 16), SS_ICON | child),
        (version, 0xFFFF, "static", "vemo Version 1.0", (49, 10, 119, 8),
         SS_LEFT | SS_NOPREFIX | WS_GROUP | child),
        (second, 0xFFFF, "static", second["text"], (49, 20, 119, 8), SS_LEFT | WS_GROUP | child),
        (ok, 1, "button", "OK", (195, 6, 30, 11), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | child),
    ]
    for number, (control, control_id, class_name, text, rect, style) in enumerate(wanted, 1):
        what = f"About control {number}"
        expect_equal(control["id"], control_id, f"{what} id")
        expect(is_class(control, STATIC_CLASS if class_name == "static" else BUTTON_CLASS,
                        class_name), f"{what} class: got {control['class']!r}, want {class_name}")
        expect_equal(control["text"], text, f"{what} text")
        expect_equal(control["rect"], rect, f"{what} position and size")
        expect_equal(hex(control["style"]), hex(style), f"{what} style")
        expect_equal(control["ex_style"], 0, f"{what} extended style")
    expect(isinstance(second["text"], str) and second["text"].strip(),
           "About control 3 has no text")


def four_numbers(version):
    return (list(map(int, version.split("."))) + [0, 0, 0])[:4]


def check_manifest(data):
    """Resource 1 of type 24: what Windows reads as it starts the program."""
    asm, compat = "urn:schemas-microsoft-com:asm.v1", "urn:schemas-microsoft-com:compatibility.v1"
    asm3 = "urn:schemas-microsoft-com:asm.v3"
    settings = {2005: "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                2016: "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                2019: "http://schemas.microsoft.com/SMI/2019/WindowsSettings"}
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        expect(False, f"manifest is not well-formed XML: {error}")
        return
    expect_equal(root.tag, f"{{{asm}}}assembly", "manifest root")
    identity = root.find(f"{{{asm}}}assemblyIdentity")
    if expect(identity is not None, "manifest has no assemblyIdentity"):
        expect_equal((identity.get("name"), identity.get("version")),
                     ("vemo", ".".join(map(str, four_numbers(project_version())))),
                     "manifest's name and version")
    # Windows 7, 8, 8.1, and 10 and 11 (which share one id).
    expect_equal(sorted(e.get("Id") for e in root.iter(f"{{{compat}}}supportedOS")),
                 sorted(["{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                         "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                         "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                         "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"]), "manifest's supportedOS")
    windows = root.find(f"{{{asm3}}}application/{{{asm3}}}windowsSettings")
    if expect(windows is not None, "manifest has no application/windowsSettings"):
        def setting(year, name):
            element = windows.find(f"{{{settings[year]}}}{name}")
            return element.text.strip() if element is not None and element.text else None
        awareness = setting(2016, "dpiAwareness")
        expect(awareness is not None and awareness.split(",")[0].strip() == "PerMonitorV2",
               f"manifest's dpiAwareness: got {awareness!r}, want PerMonitorV2 first")
        expect_equal(setting(2005, "dpiAware"), "true/pm", "manifest's dpiAware (the fallback)")
        expect_equal(setting(2019, "activeCodePage"), "UTF-8", "manifest's activeCodePage")
    controls = [e for e in root.iter(f"{{{asm}}}assemblyIdentity")
                if e.get("name") == "Microsoft.Windows.Common-Controls"]
    expect(len(controls) == 1 and controls[0].get("version") == "6.0.0.0"
           and controls[0].get("publicKeyToken") == "6595b64144ccf1df",
           "manifest does not depend on the common controls 6.0.0.0")


def check_version(data):
    """Resource 1 of type 16: the file's properties, from the project's version."""
    (key, fixed, children), _ = parse_version_node(data, 0)
    expect_equal(key, "VS_VERSION_INFO", "version resource's key")
    version = project_version()
    major, minor, patch, tweak = four_numbers(version)
    if expect_equal(len(fixed), 52, "size of the fixed file information"):
        fields = struct.unpack("<13I", fixed)
        expect_equal(hex(fields[0]), hex(VS_FIXED_SIGNATURE), "fixed file information's signature")
        want = (major << 16 | minor, patch << 16 | tweak)
        expect_equal(fields[2:4], want, "FILEVERSION")
        expect_equal(fields[4:6], want, "PRODUCTVERSION")
        expect_equal((hex(fields[8]), fields[9]), (hex(VOS_NT_WINDOWS32), VFT_APP),
                     "file's system and type")
    blocks = {child[0]: child for child in children}
    strings = blocks.get("StringFileInfo", (None, None, []))[2]
    expect_equal([table[0].upper() for table in strings], ["040904B0"],
                 "string tables (English (United States), Unicode)")
    values = {name: value for table in strings for name, value, _ in table[2]}
    for name, wanted in [("FileVersion", version), ("ProductVersion", version),
                         ("ProductName", "vemo"), ("OriginalFilename", "vemo.exe"),
                         ("LegalCopyright", copyright_line())]:
        expect_equal(values.get(name), wanted, f"version information's {name}")
    expect(values.get("FileDescription"), "version information has no FileDescription")
    translations = [value for _, value, _ in blocks.get("VarFileInfo", (None, None, []))[2]]
    expect_equal(translations, [struct.pack("<HH", 0x409, 1200)], "VarFileInfo's Translation")


def check_linking(exe, objdump):
    """A 64-bit GUI program that needs nothing but Windows' own DLLs."""
    out = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    expect(re.search(r"^Magic\s+020b\s+\(PE32\+\)", out, re.M), "not a 64-bit (PE32+) image")
    expect(re.search(r"^Subsystem\s+00000002\s+\(Windows GUI\)", out, re.M),
           "subsystem is not Windows GUI")
    dlls = sorted(name.lower() for name in re.findall(r"DLL Name: (\S+)", out))
    # shell32 for CommandLineToArgvW: the command line as Unicode arguments;
    # comctl32 (the timeline) and comdlg32 (the file dialogs) for --controls.
    system = {"kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "msvcrt.dll", "shell32.dll",
              "comctl32.dll", "comdlg32.dll"}
    expect(set(dlls) <= system, f"needs DLLs beyond Windows' own: {sorted(set(dlls) - system)}")
    expect(re.search(r"\btimeGetTime\b", out), "does not import timeGetTime")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-resources.py VEMO_EXE")
    exe = sys.argv[1]
    objdump = os.environ.get("OBJDUMP", "x86_64-w64-mingw32-objdump")
    check_resources(exe)
    check_linking(exe, objdump)
    for failure in failures:
        print(f"FAIL {failure}")
    if failures:
        sys.exit(1)
    print(f"{exe}: resources and linking check out")


if __name__ == "__main__":
    main()

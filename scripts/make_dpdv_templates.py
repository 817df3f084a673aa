#!/usr/bin/python3
"""Writes the project's own supplement workbook templates, data/obrasci/dpdv.xlsx and
data/obrasci/dpdv.xlsm: the sheet "Obrazac DPDV" with the form's labels in Bosnian and an
empty boxed cell at every position the export writes (B4 name, F5-Q5 the identification
number digit by digit, J7-Q8 the period, the amount and VAT cells of every supplement row,
F38 stock, B41 place, E41 date, K41 responsible person).

The .xlsm is the same workbook in the macro-enabled format; it carries no macro part, an
installation may add its own. The output is byte for byte the same on every run (fixed
time stamps), so the committed files can be checked against this script.

Run from the repository root: /usr/bin/python3 scripts/make_dpdv_templates.py
"""
import os
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"

# Styles (cellXfs): 0 plain, 1 bold label, 2 amount box (thin border, text format, right),
# 3 title, 4 wrapped caption, 5 bold header with border, 6 text box (left), 7 digit box
# (centred).
PLAIN, LABEL, BOX, TITLE, CAPTION, HEADER, TEXT_BOX, DIGIT_BOX = range(8)

SUPPLIES = [
    (13, "1", "Promet dobara i usluga koji ne podliježu oporezivanju u BiH u skladu sa članom 3. i članom 15. stav 2. tačka 4. i 5. Zakona o PDV", True, False),
    (14, "2", "Isporuke izvršene EUFOR-u i štabu NATO", True, False),
    (15, "3", "Isporuke oslobođene od plaćanja PDV u skladu sa članom 29. stav 2. Zakona o PDV (IPA fond)", True, False),
    (16, "4", "Izvršene usluge povezane s uvozom dobara-oslobođene od plaćanja PDV u skladu sa članom 26. stav 7. Zakona o PDV", True, False),
    (17, "5", "Prenos cjelokupne ili dijela imovine u skladu sa članom 7. stav 2. Zakona o PDV", True, False),
    (18, "6", "Promet nepokretne imovine koji se odnosi na prvi prenos prava svojine ili prava raspolaganja novoizgrađenom nepokretnom imovinom", True, True),
    (19, "7", "PDV obračunat na pružene usluge od strane lica koji nema sjedište u BiH, prema članu 13. stav 1. tačka 3. Zakona o PDV", False, True),
    (20, "8", "PDV vraćen kupcima stranim državljanima, donosiocima ovjerenog originalnog obrasca PDV-SL-2, u skladu sa članom 54. Zakona o PDV", True, True),
    (21, "9", "Izdate KO kojima se odobravaju kupci u zemlji", True, True),
    (22, "10", "Obračunati, a neuplaćeni PDV po fakturama kooperanata/dužnika iz posebne šeme", False, True),
]
PURCHASES = [
    (26, "1", "Nabavka cjelokupne ili dijela imovine u skladu sa članom 7. stav 2. Zakona o PDV", True, False),
    (27, "2", "Nabavka nepokretne imovine sa pravom na odbitak PDV", True, True),
    (28, "3", "Nabavka opreme sa pravom na odbitak PDV u BiH", True, True),
    (29, "4", "Nabavka opreme sa pravom na odbitak PDV - uvoz", True, True),
    (30, "5", "Iznos proporcionalnog odbitka u skladu sa članom 37. Zakona o PDV", True, True),
    (31, "6", "Vrijednost usluga primljenih od lica sa sjedištem u inostranstvu i obračun PDV sa pravom na odbitak", True, True),
    (32, "7", "PDV koji kooperant odbija po posebnoj šemi u građevin., nakon prijema dokaza da je izvođač radova izvršio uplatu PDV u skl. sa čl.42. Zakona o PDV", False, True),
    (33, "8", "Primljene KO kojima je dato odobrenje od domaćih dobavljača", True, True),
    (34, "9", "Ispravka odbitka ulaznog PDV po članu 36. stav 2. Zakona o PDV", False, True),
]


def letters(column):
    s = ""
    n = column + 1
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def col(name):
    n = 0
    for ch in name:
        n = n * 26 + ord(ch) - 64
    return n - 1


def cells():
    c = {}

    def text(address, value, style=LABEL):
        c[address] = (value, style)

    def box(address, style=BOX):
        c[address] = (None, style)

    text("A1", "DODATAK UZ PDV PRIJAVU", TITLE)
    text("A2", "Podaci o poreskom obvezniku i poreskom periodu", PLAIN)
    text("A4", "NAZIV:")
    box("B4", TEXT_BOX)
    text("A5", "ID BR.:")
    for i in range(12):
        box(letters(col("F") + i) + "5", DIGIT_BOX)
    text("A6", "ADRESA:")
    box("B6", TEXT_BOX)
    text("A7", "PORESKI PERIOD")
    text("I7", "OD:")
    text("I8", "DO:")
    for row in (7, 8):
        for i in range(8):
            box(letters(col("J") + i) + str(row), DIGIT_BOX)
    text("A8", "TELEFON:")
    box("B8", TEXT_BOX)
    text("A9", "DJELATNOST:")
    box("B9", TEXT_BOX)
    text("I9", "PRETEŽNA DJELATNOST:")
    box("K9", TEXT_BOX)

    def side(title_row, title, rows):
        text("A%d" % title_row, title, TITLE)
        text("A%d" % (title_row + 1), "Red. br.", HEADER)
        text("B%d" % (title_row + 1), "Opis", HEADER)
        text("F%d" % (title_row + 1), "Iznos bez PDV", HEADER)
        text("L%d" % (title_row + 1), "PDV", HEADER)
        for row, number, caption, amount, vat in rows:
            text("A%d" % row, number, PLAIN)
            text("B%d" % row, caption, CAPTION)
            if amount:
                box("F%d" % row)
            if vat:
                box("L%d" % row)

    side(11, "I. ISPORUKE", SUPPLIES)
    side(24, "II. NABAVKE", PURCHASES)
    text("A37", "III. ZALIHE", TITLE)
    text("B38", "Stanje zaliha robe, sirovina i gotovih proizvoda na kraju perioda (bez PDV)", CAPTION)
    box("F38")
    text("B40", "MJESTO", LABEL)
    text("E40", "DATUM", LABEL)
    text("K40", "ODGOVORNO LICE (potpis i pečat)", LABEL)
    box("B41", TEXT_BOX)
    box("E41", TEXT_BOX)
    box("K41", TEXT_BOX)
    return c


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def sheet_and_strings(c):
    shared = []
    rows = {}
    for address, value in c.items():
        i = 0
        while address[i].isalpha():
            i += 1
        rows.setdefault(int(address[i:]), []).append((col(address[:i]), address, value))
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
           '<worksheet xmlns="%s" xmlns:r="%s">' % (MAIN, REL),
           '<dimension ref="A1:Q41"/>',
           '<sheetViews><sheetView workbookViewId="0" showGridLines="0"/></sheetViews>',
           '<sheetFormatPr defaultRowHeight="15"/>',
           '<cols><col min="1" max="1" width="9" customWidth="1"/>'
           '<col min="2" max="2" width="62" customWidth="1"/>'
           '<col min="3" max="5" width="4" customWidth="1"/>'
           '<col min="6" max="6" width="16" customWidth="1"/>'
           '<col min="7" max="11" width="4" customWidth="1"/>'
           '<col min="12" max="12" width="16" customWidth="1"/>'
           '<col min="13" max="17" width="4" customWidth="1"/></cols>',
           "<sheetData>"]
    for row in sorted(rows):
        height = ' ht="45" customHeight="1"' if any(v[1] == CAPTION for _, _, v in rows[row]) else ""
        out.append('<row r="%d"%s>' % (row, height))
        for _, address, (value, style) in sorted(rows[row]):
            if value is None:
                out.append('<c r="%s" s="%d"/>' % (address, style))
            else:
                if value not in shared:
                    shared.append(value)
                out.append('<c r="%s" s="%d" t="s"><v>%d</v></c>' % (address, style, shared.index(value)))
        out.append("</row>")
    out.append("</sheetData>")
    out.append('<pageMargins left="0.5" right="0.5" top="0.5" bottom="0.5" header="0.3" footer="0.3"/>')
    out.append('<pageSetup paperSize="9" orientation="portrait" fitToHeight="1"/>')
    out.append("</worksheet>")
    strings = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="%s" count="%d" uniqueCount="%d">'
               % (MAIN, len(shared), len(shared))
               + "".join("<si><t>%s</t></si>" % esc(s) for s in shared) + "</sst>")
    return "".join(out), strings


STYLES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
          '<styleSheet xmlns="%s">' % MAIN
          + '<fonts count="3"><font><sz val="10"/><name val="Arial"/></font>'
            '<font><b/><sz val="10"/><name val="Arial"/></font>'
            '<font><b/><sz val="12"/><name val="Arial"/></font></fonts>'
            '<fills count="3"><fill><patternFill patternType="none"/></fill>'
            '<fill><patternFill patternType="gray125"/></fill>'
            '<fill><patternFill patternType="solid"><fgColor rgb="FFF2F2F2"/><bgColor indexed="64"/></patternFill></fill></fills>'
            '<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>'
            '<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right>'
            '<top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            '<cellXfs count="8">'
            '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
            '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
            '<xf numFmtId="49" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right"/></xf>'
            '<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
            '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment wrapText="1" vertical="center"/></xf>'
            '<xf numFmtId="0" fontId="1" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1"/>'
            '<xf numFmtId="49" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="left"/></xf>'
            '<xf numFmtId="49" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center"/></xf>'
            '</cellXfs>'
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
            '</styleSheet>')


def write(path, macro_enabled):
    sheet, strings = sheet_and_strings(cells())
    main_type = ("application/vnd.ms-excel.sheet.macroEnabled.main+xml" if macro_enabled
                 else "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")
    parts = [
        ("[Content_Types].xml",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/xl/workbook.xml" ContentType="%s"/>' % main_type
         + '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
           '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
           '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
           '</Types>'),
        ("_rels/.rels",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="%s">' % PKG_REL
         + '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % REL),
        ("xl/workbook.xml",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="%s" xmlns:r="%s">' % (MAIN, REL)
         + '<bookViews><workbookView/></bookViews>'
           '<sheets><sheet name="Obrazac DPDV" sheetId="1" r:id="rId1"/></sheets></workbook>'),
        ("xl/_rels/workbook.xml.rels",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="%s">' % PKG_REL
         + '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>' % REL
         + '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>' % REL
         + '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % REL
         + "</Relationships>"),
        ("xl/styles.xml", STYLES),
        ("xl/sharedStrings.xml", strings),
        ("xl/worksheets/sheet1.xml", sheet),
    ]
    with zipfile.ZipFile(path, "w") as z:
        for name, data in parts:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data.encode("utf-8"))


if __name__ == "__main__":
    folder = os.path.join("data", "obrasci")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "dpdv.xlsx"), False)
    write(os.path.join(folder, "dpdv.xlsm"), True)

#!/usr/bin/env python3
"""Draws the pictures of the road into a session: the twenty case portraits and the
saved-simulation card (Patient100.svg .. Patient120.svg), the nurse of the case choice, the
premedication tray, the eight pictures of the equipment choice (MonitorVal1..8), and the
theatre view's scene: the patient on the table in three positions with no airway, a face mask
or a tracheal tube (Pat, MaskPat, TubPat + "", "N", "U"), the surgeon preparing and at the
table, the anaesthetic machine, the light and drapes of surgery, and the about portrait.

Run by hand when a drawing changes:  python3 tools/pictures/vagen_bilder.py data
"""
import math
import sys
from pathlib import Path

OUT = Path(sys.argv[1] if len(sys.argv) > 1 else "data")

SKIN = ["#f3d3b8", "#e9c09c", "#d9a47c", "#b98260", "#f1c9a5"]


MADE_BY = "  <!-- Made by tools/pictures/vagen_bilder.py: change the drawing there and run it again. -->\n"


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{MADE_BY}  <!-- {comment} -->\n{body}</svg>\n')


def write(name, text):
    (OUT / name).write_text(text, encoding="utf-8")


# ---- case portraits ----
# (sex, age group, skin, hair colour, background, detail) per case 1..20, from each case's
# patient: age, build and what brings them to theatre.
CASES = {
    1: ("f", "infant", 0, "#c8914a", "#e3eef8", "Amy, 13 months"),
    2: ("m", "child", 1, "#5a3a1e", "#e8f3e4", "Jack, 6 years"),
    3: ("f", "young", 0, "#7a4a22", "#f6e6ee", "Rosa, 22 years"),
    4: ("m", "young", 2, "#2a1c12", "#e6ecf4", "John, 31 years"),
    5: ("f", "pregnant", 3, "#1e1410", "#f4e6e6", "Helena, 33 years"),
    6: ("m", "middle", 0, "#6a5a4a", "#e4eef2", "Edward, 43 years"),
    7: ("f", "middle", 1, "#b07a3a", "#f2e8dc", "Kate, 47 years"),
    8: ("m", "heavy", 0, "#807060", "#e9eef0", "Bill, 56 years"),
    9: ("f", "old", 2, "#b8b0a8", "#f2eaf2", "Mary, 62 years"),
    10: ("f", "old", 0, "#c8c4c0", "#eaf0ea", "Dora, 68 years"),
    11: ("m", "old", 0, "#dedad6", "#eeeae4", "Nathaniel, 73 years"),
    12: ("m", "old", 1, "#e4e4e4", "#f4e4e0", "Stephen, 76 years"),
    13: ("m", "baby", 0, "#d8b070", "#e4eef8", "Tim, 8 months"),
    14: ("f", "young", 4, "#3a2416", "#f6e8ec", "Estella, 26 years"),
    15: ("m", "young", 1, "#c89a50", "#e4f0ea", "Charles, 32 years"),
    16: ("m", "middle", 3, "#1a1410", "#ece8f4", "Jerry, 38 years"),
    17: ("m", "old", 0, "#d8d4d0", "#f0ece4", "Paul, 71 years"),
    18: ("m", "middle", 2, "#5a4a3a", "#e8eef6", "Thomas, 48 years"),
    19: ("f", "old", 1, "#c0bab4", "#f0e6ea", "Sissy, 68 years"),
    20: ("f", "old", 0, "#e8e6e4", "#ecf0f4", "Rose, 76 years"),
}


def portrait(nr):
    sex, age, skin_i, hair, bg, who = CASES[nr]
    skin = SKIN[skin_i]
    small = age in ("infant", "baby", "child")
    cx = 100
    head_r = {"baby": 38, "infant": 36, "child": 34}.get(age, 31)
    head_y = 104 if small else 92
    body_w = {"baby": 96, "infant": 100, "child": 112, "heavy": 150, "pregnant": 130}.get(age, 128)
    gown = "#8fb3cf" if sex == "m" else "#b7a3cf"
    if nr in (5, 14):
        gown = "#d7a3b3"
    p = [f'  <rect width="200" height="244" fill="{bg}"/>']
    # pillow and bed
    p.append('  <rect x="14" y="150" width="172" height="94" rx="14" fill="#ffffff" stroke="#c9d3dc" stroke-width="2"/>')
    # gown / body
    top = head_y + head_r - 6
    p.append(f'  <path d="M{cx - body_w / 2:.0f} 244 C{cx - body_w / 2:.0f} {top + 30} {cx - body_w / 3:.0f} {top + 8} {cx} {top + 6} '
             f'C{cx + body_w / 3:.0f} {top + 8} {cx + body_w / 2:.0f} {top + 30} {cx + body_w / 2:.0f} 244 Z" fill="{gown}"/>')
    # gown pattern: small dots, the hospital kind
    for i in range(6):
        for j in range(3):
            x = cx - body_w / 2 + 14 + i * (body_w - 28) / 5
            y = top + 40 + j * 26
            if y < 240:
                p.append(f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="2.2" fill="#ffffff" opacity="0.55"/>')
    if age == "pregnant":
        p.append(f'  <ellipse cx="{cx}" cy="226" rx="46" ry="28" fill="{gown}" stroke="#b98595" stroke-width="2"/>')
    # neck
    p.append(f'  <rect x="{cx - 12}" y="{head_y + head_r - 14}" width="24" height="22" fill="{skin}"/>')
    # ears
    p.append(f'  <ellipse cx="{cx - head_r + 2}" cy="{head_y + 4}" rx="6" ry="9" fill="{skin}"/>')
    p.append(f'  <ellipse cx="{cx + head_r - 2}" cy="{head_y + 4}" rx="6" ry="9" fill="{skin}"/>')
    # long hair behind the head
    if sex == "f" and not small and age not in ("old",):
        p.append(f'  <path d="M{cx - head_r - 6} {head_y} C{cx - head_r - 10} {head_y + 60} {cx - head_r + 6} {head_y + 70} {cx - 18} {head_y + 56} '
                 f'L{cx + 18} {head_y + 56} C{cx + head_r - 6} {head_y + 70} {cx + head_r + 10} {head_y + 60} {cx + head_r + 6} {head_y} Z" fill="{hair}"/>')
    # head
    p.append(f'  <ellipse cx="{cx}" cy="{head_y}" rx="{head_r}" ry="{head_r + 4}" fill="{skin}"/>')
    # hair on top
    if age == "baby":
        p.append(f'  <path d="M{cx - 14} {head_y - head_r + 2} q14 -10 28 0" stroke="{hair}" stroke-width="4" fill="none"/>')
    elif sex == "m" and age == "old" and nr in (11, 12):
        p.append(f'  <path d="M{cx - head_r} {head_y - 4} C{cx - head_r} {head_y - 20} {cx - head_r + 8} {head_y - 26} {cx - head_r + 12} {head_y - 24} '
                 f'L{cx - head_r + 10} {head_y + 4} Z" fill="{hair}"/>')
        p.append(f'  <path d="M{cx + head_r} {head_y - 4} C{cx + head_r} {head_y - 20} {cx + head_r - 8} {head_y - 26} {cx + head_r - 12} {head_y - 24} '
                 f'L{cx + head_r - 10} {head_y + 4} Z" fill="{hair}"/>')
    else:
        fringe = 8 if sex == "m" else 14
        p.append(f'  <path d="M{cx - head_r - 2} {head_y - 2} C{cx - head_r - 4} {head_y - head_r - 16} {cx + head_r + 4} {head_y - head_r - 16} {cx + head_r + 2} {head_y - 2} '
                 f'C{cx + head_r - 6} {head_y - head_r + fringe} {cx - head_r + 10} {head_y - head_r + fringe + 4} {cx - head_r - 2} {head_y - 2} Z" fill="{hair}"/>')
    # eyes, brows, nose, mouth
    ey = head_y + 2
    eye_dx = head_r * 0.38
    for s in (-1, 1):
        ex = cx + s * eye_dx
        if age in ("baby", "infant"):
            p.append(f'  <ellipse cx="{ex:.1f}" cy="{ey}" rx="4.5" ry="5" fill="#2b2b33"/>')
            p.append(f'  <circle cx="{ex + 1.5:.1f}" cy="{ey - 2}" r="1.4" fill="#ffffff"/>')
        else:
            p.append(f'  <ellipse cx="{ex:.1f}" cy="{ey}" rx="5.5" ry="3.6" fill="#ffffff"/>')
            p.append(f'  <circle cx="{ex:.1f}" cy="{ey}" r="2.6" fill="#3a3a48"/>')
            brow = "#8a8078" if age == "old" else hair
            p.append(f'  <path d="M{ex - 7:.1f} {ey - 8} q7 -4 14 0" stroke="{brow}" stroke-width="2.4" fill="none" stroke-linecap="round"/>')
    p.append(f'  <path d="M{cx} {ey + 4} l-4 12 h7" stroke="#b07a5a" stroke-width="1.8" fill="none" stroke-linecap="round"/>')
    worried = nr in (4, 5, 7, 12, 14, 19)
    if worried:
        p.append(f'  <path d="M{cx - 9} {ey + 26} q9 -5 18 0" stroke="#a04848" stroke-width="2.4" fill="none" stroke-linecap="round"/>')
    else:
        p.append(f'  <path d="M{cx - 10} {ey + 22} q10 7 20 0" stroke="#a04848" stroke-width="2.4" fill="none" stroke-linecap="round"/>')
    if age == "old":
        p.append(f'  <path d="M{cx - head_r + 8} {ey + 16} q6 4 10 2 M{cx + head_r - 8} {ey + 16} q-6 4 -10 2" stroke="#c09070" stroke-width="1.2" fill="none"/>')
        if nr in (9, 17, 20):
            for s in (-1, 1):
                ex = cx + s * eye_dx
                p.append(f'  <circle cx="{ex:.1f}" cy="{ey}" r="8" fill="none" stroke="#404040" stroke-width="1.6"/>')
            p.append(f'  <path d="M{cx - eye_dx + 8:.1f} {ey} h{2 * eye_dx - 16:.1f}" stroke="#404040" stroke-width="1.6"/>')
    if sex == "m" and age in ("middle", "heavy", "old") and nr in (8, 16):
        p.append(f'  <path d="M{cx - head_r + 6} {ey + 14} C{cx - 20} {ey + 44} {cx + 20} {ey + 44} {cx + head_r - 6} {ey + 14} '
                 f'C{cx + 14} {ey + 30} {cx - 14} {ey + 30} {cx - head_r + 6} {ey + 14} Z" fill="{hair}" opacity="0.75"/>')
    # identity band on the wrist, and the case's name card
    p.append('  <rect x="8" y="8" width="70" height="22" rx="4" fill="#ffffff" stroke="#7d93a8" stroke-width="1.5"/>')
    p.append(f'  <text x="43" y="24" text-anchor="middle" font-family="Arial, sans-serif" font-size="13" font-weight="bold" fill="#34506b">Case {nr}</text>')
    p.append(f'  <rect x="0" y="218" width="200" height="26" fill="#34506b" opacity="0.85"/>')
    p.append(f'  <text x="100" y="236" text-anchor="middle" font-family="Arial, sans-serif" font-size="13" fill="#ffffff">{who}</text>')
    return svg(200, 244, "\n".join(p) + "\n", f"Case {nr}: {who}.")


def saved_card():
    body = """  <rect width="200" height="244" fill="#e8eef4"/>
  <rect x="40" y="36" width="120" height="150" rx="8" fill="#34506b"/>
  <rect x="60" y="36" width="80" height="50" fill="#c9d6e2"/>
  <rect x="112" y="44" width="16" height="34" fill="#34506b"/>
  <rect x="54" y="110" width="92" height="66" rx="4" fill="#f4f6f8"/>
  <path d="M64 128 h72 M64 142 h72 M64 156 h50" stroke="#8aa0b4" stroke-width="4"/>
  <path d="M30 210 h28 l6 -12 l8 22 l8 -30 l6 20 h84" fill="none" stroke="#2f9a5a" stroke-width="4" stroke-linejoin="round"/>
"""
    return svg(200, 244, body, "A saved simulation: a stored disc and a heartbeat that goes on.")


def nurse():
    body = """  <rect width="200" height="244" fill="#e6f0f6"/>
  <rect x="0" y="200" width="200" height="44" fill="#c7d6e0"/>
  <path d="M46 244 C46 170 70 150 100 148 C130 150 154 170 154 244 Z" fill="#ffffff" stroke="#9fb4c4" stroke-width="2"/>
  <path d="M84 150 L100 178 L116 150" fill="#6fa7c9"/>
  <rect x="88" y="128" width="24" height="24" fill="#f1c9a5"/>
  <path d="M62 92 C58 130 72 150 100 150 C128 150 142 130 138 92 Z" fill="#6a4424"/>
  <ellipse cx="100" cy="100" rx="32" ry="38" fill="#f1c9a5"/>
  <path d="M68 92 C68 58 132 58 132 92 C120 78 80 78 68 92 Z" fill="#6a4424"/>
  <path d="M72 66 L128 66 L122 48 L78 48 Z" fill="#ffffff" stroke="#9fb4c4" stroke-width="2"/>
  <path d="M96 52 h8 M100 48 v8" stroke="#c83a3a" stroke-width="3"/>
  <ellipse cx="88" cy="100" rx="4" ry="3" fill="#3a3a48"/>
  <ellipse cx="112" cy="100" rx="4" ry="3" fill="#3a3a48"/>
  <path d="M90 118 q10 7 20 0" stroke="#a04848" stroke-width="2.4" fill="none" stroke-linecap="round"/>
  <rect x="112" y="170" width="44" height="56" rx="3" fill="#d9b27a" stroke="#8a6a3a" stroke-width="2"/>
  <rect x="118" y="178" width="32" height="42" fill="#ffffff"/>
  <path d="M122 188 h24 M122 196 h24 M122 204 h16" stroke="#8aa0b4" stroke-width="2"/>
  <rect x="126" y="166" width="16" height="8" rx="2" fill="#8a8a8a"/>
  <text x="100" y="238" text-anchor="middle" font-family="Arial, sans-serif" font-size="12" fill="#34506b">Choose your patient</text>
"""
    return svg(200, 244, body, "The theatre nurse with the list of the day's patients.")


def premed():
    body = """  <rect width="96" height="94" rx="6" fill="#eef4f8"/>
  <rect x="8" y="60" width="80" height="26" rx="4" fill="#c9d6e2" stroke="#8aa0b4" stroke-width="1.5"/>
  <g transform="rotate(-28 48 40)">
    <rect x="14" y="34" width="56" height="12" rx="2" fill="#ffffff" stroke="#5a7288" stroke-width="1.5"/>
    <rect x="16" y="36" width="30" height="8" fill="#a9d0ec"/>
    <rect x="70" y="38" width="10" height="4" fill="#5a7288"/>
    <path d="M80 40 h12" stroke="#8a8a8a" stroke-width="1.4"/>
    <rect x="4" y="33" width="10" height="14" rx="1" fill="#5a7288"/>
    <path d="M24 34 v4 M32 34 v4 M40 34 v4 M48 34 v4 M56 34 v4" stroke="#5a7288" stroke-width="1"/>
  </g>
  <path d="M58 64 l4 18 h20 l4 -18 Z" fill="#ffffff" stroke="#8aa0b4" stroke-width="1.5"/>
  <circle cx="68" cy="70" r="3.5" fill="#f0c040"/>
  <circle cx="76" cy="72" r="3.5" fill="#e07060"/>
"""
    return svg(96, 94, body, "Premedication: a syringe and a cup of tablets on the tray.")


# ---- the equipment choice ----

def monitor_face(x, y, w, h, extra_curves):
    """A small patient monitor with its traces across the whole screen."""
    x0, x1 = x + 10, x + w - 12

    def ecg(y0):
        d, cx = f"M{x0} {y0}", x0
        while cx + 26 <= x1:
            d += " h8 l3 -9 l3 15 l3 -10 l2 4 h7"
            cx += 26
        return f'<path d="{d} H{x1}" stroke="#40e070" stroke-width="1.6" fill="none"/>'

    def wave(y0, amp, period, colour):
        pts, cx = [], x0
        while cx <= x1:
            pts.append(f"{cx:.1f},{y0 - amp * max(0.0, math.sin((cx - x0) / period * 2 * math.pi)) ** 0.7:.1f}")
            cx += 2
        return f'<polyline points="{" ".join(pts)}" stroke="{colour}" stroke-width="1.6" fill="none"/>'

    rows = [ecg, lambda y0: wave(y0, 9, 26, "#40c8f0")]
    if extra_curves:
        rows.append(lambda y0: wave(y0, 12, 26, "#f04848"))
        rows.append(lambda y0: wave(y0, 5, 40, "#f0d040"))
    out = [f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="5" fill="#2a3440"/>',
           f'  <rect x="{x + 5}" y="{y + 5}" width="{w - 10}" height="{h - 10}" fill="#0a0f14"/>']
    step = (h - 20) / len(rows)
    for i, r in enumerate(rows):
        out.append("  " + r(y + 22 + i * step))
    return "\n".join(out)


def monitor_val(nr):
    W, H = 220, 360
    title = {1: "Standard", 2: "Advanced", 3: "Personal choice", 4: "Arterial catheter", 5: "Central venous catheter",
             6: "Pulmonary arterial catheter", 7: "Transoesophageal echo", 8: "Urinary catheter + Temp"}[nr]
    p = [f'  <rect width="{W}" height="{H}" fill="#f2f5f8"/>',
         f'  <rect x="0" y="0" width="{W}" height="34" fill="#34506b"/>',
         f'  <text x="{W / 2}" y="23" text-anchor="middle" font-family="Arial, sans-serif" font-size="15" font-weight="bold" fill="#ffffff">{title}</text>']
    if nr in (1, 2):
        p.append(monitor_face(20, 50, 180, 110 if nr == 1 else 130, nr == 2))
        items = ["ECG", "Pulse oximetry", "Non-invasive pressure", "Nerve stimulator", "Gas analysis", "Venous access"]
        if nr == 2:
            items += ["Urinary catheter + temp", "Arterial line", "Central venous line"]
        y0 = 180 if nr == 1 else 200
        for i, it in enumerate(items):
            y = y0 + i * 17
            p.append(f'  <rect x="26" y="{y - 10}" width="11" height="11" fill="#ffffff" stroke="#34506b" stroke-width="1.4"/>')
            p.append(f'  <path d="M28 {y - 5} l3 3 l5 -7" stroke="#2f9a5a" stroke-width="2" fill="none"/>')
            p.append(f'  <text x="44" y="{y}" font-family="Arial, sans-serif" font-size="12" fill="#22303c">{it}</text>')
    elif nr == 3:
        p.append(monitor_face(20, 50, 180, 100, False))
        for i, it in enumerate(["Urinary catheter", "Arterial line", "Central venous", "Pulmonary artery", "Echo probe"]):
            y = 180 + i * 30
            p.append(f'  <rect x="26" y="{y - 13}" width="15" height="15" fill="#ffffff" stroke="#34506b" stroke-width="1.6"/>')
            p.append(f'  <text x="50" y="{y}" font-family="Arial, sans-serif" font-size="14" fill="#22303c">{it}</text>')
        p.append('  <text x="170" y="330" font-family="Arial, sans-serif" font-size="54" font-weight="bold" fill="#c9d6e2">?</text>')
    elif nr == 4:
        p.append('  <path d="M10 250 C60 236 120 226 210 220 L210 270 C130 276 70 286 10 300 Z" fill="#f1c9a5" stroke="#c09070" stroke-width="2"/>')
        p.append('  <path d="M30 262 C80 252 130 246 200 242" stroke="#d04848" stroke-width="3" fill="none" opacity="0.6"/>')
        p.append('  <rect x="92" y="236" width="32" height="14" rx="3" fill="#e84848" stroke="#8a2020" stroke-width="1.5"/>')
        p.append('  <path d="M124 243 C150 240 160 200 170 170" stroke="#e84848" stroke-width="3" fill="none"/>')
        p.append('  <rect x="84" y="232" width="48" height="22" fill="#ffffff" opacity="0.5" stroke="#9fb4c4"/>')
        p.append('  <rect x="20" y="60" width="180" height="80" rx="5" fill="#0a0f14"/>')
        p.append('  <path d="M30 120 l10 -40 q6 -4 10 8 l6 -4 q10 20 20 28 l10 -40 q6 -4 10 8 l6 -4 q10 20 20 28 l10 -40 q6 -4 10 8 l6 -4 q10 20 12 28" stroke="#f04848" stroke-width="2.4" fill="none"/>')
        p.append('  <text x="186" y="76" text-anchor="end" font-family="Arial, sans-serif" font-size="13" fill="#f04848">ART 122/74</text>')
    elif nr == 5:
        p.append('  <path d="M60 360 C60 300 70 250 80 200 C86 150 80 110 110 80 C140 110 134 150 140 200 C150 250 160 300 160 360 Z" fill="#f1c9a5" stroke="#c09070" stroke-width="2"/>')
        p.append('  <ellipse cx="110" cy="70" rx="34" ry="30" fill="#f1c9a5" stroke="#c09070" stroke-width="2"/>')
        p.append('  <path d="M96 130 C92 170 96 220 104 270" stroke="#4a6296" stroke-width="6" fill="none" opacity="0.5"/>')
        p.append('  <path d="M86 150 L98 140" stroke="#e8e8e8" stroke-width="8" stroke-linecap="round"/>')
        p.append('  <path d="M98 140 C100 170 100 210 104 250" stroke="#2a6ac8" stroke-width="2.4" fill="none"/>')
        p.append('  <path d="M86 150 C60 170 40 150 30 120 M86 150 C56 180 36 176 24 160 M86 150 C62 190 44 200 30 200" stroke="#34506b" stroke-width="2.4" fill="none"/>')
        p.append('  <circle cx="30" cy="120" r="4" fill="#2a6ac8"/><circle cx="24" cy="160" r="4" fill="#f0c040"/><circle cx="30" cy="200" r="4" fill="#e84848"/>')
    elif nr == 6:
        p.append('  <path d="M110 100 C60 80 30 120 40 170 C50 230 100 270 120 300 C150 260 190 220 190 160 C190 110 160 90 110 100 Z" fill="#e89a8c" stroke="#9a3a30" stroke-width="2"/>')
        p.append('  <path d="M70 40 C74 80 78 110 84 140 C90 180 110 210 140 200 C160 190 150 150 160 120 C170 100 190 96 206 100" stroke="#f0f0f0" stroke-width="6" fill="none"/>')
        p.append('  <path d="M70 40 C74 80 78 110 84 140 C90 180 110 210 140 200 C160 190 150 150 160 120 C170 100 190 96 206 100" stroke="#e0c040" stroke-width="2.4" fill="none"/>')
        p.append('  <circle cx="204" cy="100" r="6" fill="#f8e070" stroke="#a08020" stroke-width="1.5"/>')
        p.append('  <path d="M20 330 l16 -30 q6 -4 10 6 l8 20 l8 -8 h60 l16 -30 q6 -4 10 6 l8 20 l8 -8 h30" stroke="#f0d040" stroke-width="2.4" fill="none"/>')
    elif nr == 7:
        p.append('  <rect x="30" y="60" width="160" height="130" rx="6" fill="#0a0f14"/>')
        p.append('  <path d="M110 70 L40 180 A90 90 0 0 0 180 180 Z" fill="#30363c"/>')
        p.append('  <ellipse cx="96" cy="140" rx="22" ry="16" fill="#0a0f14" stroke="#a0a8b0" stroke-width="3"/>')
        p.append('  <ellipse cx="132" cy="150" rx="18" ry="14" fill="#0a0f14" stroke="#a0a8b0" stroke-width="3"/>')
        p.append('  <path d="M40 340 C60 300 80 270 110 250 C130 236 150 230 180 226" stroke="#34506b" stroke-width="6" fill="none" stroke-linecap="round"/>')
        p.append('  <rect x="176" y="218" width="28" height="16" rx="6" fill="#5a7288"/>')
        p.append('  <rect x="20" y="320" width="44" height="30" rx="6" fill="#8aa0b4"/>')
    elif nr == 8:
        p.append('  <path d="M70 170 h80 l10 150 q-50 20 -100 0 Z" fill="#fff6c8" stroke="#a09040" stroke-width="2"/>')
        p.append('  <path d="M72 240 h76 l8 80 q-46 18 -92 0 Z" fill="#f0d840" opacity="0.8"/>')
        p.append('  <path d="M110 170 C110 130 140 110 150 60" stroke="#e0c040" stroke-width="4" fill="none"/>')
        p.append('  <path d="M80 200 h20 M80 230 h20 M80 260 h20 M80 290 h20" stroke="#a09040" stroke-width="1.5"/>')
        p.append('  <rect x="160" y="60" width="16" height="130" rx="8" fill="#ffffff" stroke="#8a8a8a" stroke-width="2"/>')
        p.append('  <circle cx="168" cy="200" r="14" fill="#e84848" stroke="#8a2020" stroke-width="2"/>')
        p.append('  <rect x="164" y="110" width="8" height="90" fill="#e84848"/>')
        p.append('  <text x="190" y="120" font-family="Arial, sans-serif" font-size="12" fill="#22303c">37</text>')
    return svg(W, H, "\n".join(p) + "\n", f"Equipment choice: {title}.")


# ---- theatre scene ----

def patient_on_table(airway, tilt):
    """Side view, head to the left where the machine stands. tilt: 0 level, +1 head down,
    -1 head up."""
    W, H = 392, 147
    ang = {0: 0, 1: -7, -1: 7}[tilt]
    p = [f'  <g transform="rotate({ang} 196 92)">',
         '    <rect x="30" y="88" width="332" height="16" rx="4" fill="#5a6a78"/>',
         '    <rect x="30" y="80" width="332" height="10" rx="3" fill="#7f93a4"/>',
         # body under a blanket
         '    <path d="M92 82 C110 52 150 50 180 56 C230 62 290 58 340 62 C352 64 356 76 348 82 Z" fill="#6ea0c8" stroke="#4a7aa0" stroke-width="2"/>',
         '    <path d="M150 60 C160 70 170 74 200 74 M250 62 C260 70 276 72 300 70" stroke="#5a8cb4" stroke-width="2" fill="none"/>',
         # feet bump
         '    <path d="M330 62 C336 44 350 46 352 62 Z" fill="#6ea0c8" stroke="#4a7aa0" stroke-width="2"/>',
         # shoulder and arm on an arm board
         '    <path d="M96 80 C100 66 120 62 134 66 L140 80 Z" fill="#f1c9a5"/>',
         # head
         '    <ellipse cx="72" cy="64" rx="24" ry="20" fill="#f1c9a5" stroke="#c09070" stroke-width="1.5"/>',
         '    <path d="M52 56 C50 40 90 36 94 56 C84 48 64 48 52 56 Z" fill="#6a4424"/>',
         '    <path d="M60 62 q5 3 10 0" stroke="#5a3a2a" stroke-width="1.6" fill="none"/>',
         '    <path d="M48 66 l-6 4 l6 2" stroke="#c09070" stroke-width="1.6" fill="none"/>',
         # pillow
         '    <ellipse cx="74" cy="84" rx="30" ry="6" fill="#ffffff" stroke="#c9d3dc" stroke-width="1.5"/>']
    if airway == "mask":
        p.append('    <path d="M38 54 C28 60 28 76 40 80 L54 70 L52 58 Z" fill="#d8eef8" stroke="#3a7aa8" stroke-width="2" opacity="0.92"/>')
        p.append('    <path d="M32 66 C14 66 6 56 0 48" stroke="#3a6a98" stroke-width="5" fill="none"/>')
        p.append('    <path d="M44 56 C52 48 60 46 64 48" stroke="#3a6a98" stroke-width="1.5" fill="none"/>')
    elif airway == "tube":
        p.append('    <path d="M46 68 C36 64 30 62 24 58" stroke="#e8f4f8" stroke-width="6" fill="none"/>')
        p.append('    <path d="M46 68 C36 64 30 62 24 58" stroke="#4a8ab8" stroke-width="2" fill="none"/>')
        p.append('    <rect x="40" y="62" width="12" height="6" rx="2" fill="#f0f0f0" stroke="#8a8a8a"/>')
        p.append('    <path d="M24 58 C14 52 8 46 0 40" stroke="#3a6a98" stroke-width="5" fill="none"/>')
        p.append('    <path d="M52 64 h16" stroke="#f4f4f4" stroke-width="3"/>')
    p.append('  </g>')
    # the table's column and base stay upright
    p.append('  <rect x="176" y="100" width="40" height="34" fill="#8a98a4"/>')
    p.append('  <rect x="140" y="132" width="112" height="12" rx="4" fill="#5a6a78"/>')
    name = {"none": "breathing room air", "mask": "with a face mask", "tube": "intubated"}[airway]
    pos = {0: "level", 1: "head down", -1: "head up"}[tilt]
    return svg(W, H, "\n".join(p) + "\n", f"The patient on the table, {name}, {pos}.")


def surgeon(at_table):
    W, H = 136, 200
    p = []
    if at_table:
        p.append('  <path d="M22 200 C22 120 40 96 68 94 C96 96 114 120 114 200 Z" fill="#3f8a74"/>')
        p.append('  <path d="M40 130 C20 150 14 170 10 190 M96 130 C116 150 122 170 126 190" stroke="#3f8a74" stroke-width="16" stroke-linecap="round" fill="none"/>')
        p.append('  <circle cx="10" cy="192" r="8" fill="#e8d8a8"/><circle cx="126" cy="192" r="8" fill="#e8d8a8"/>')
    else:
        p.append('  <path d="M26 200 C26 124 42 100 68 98 C94 100 110 124 110 200 Z" fill="#6aa0c0"/>')
        p.append('  <path d="M44 130 C38 120 48 104 58 96 M92 130 C98 120 88 104 78 96" stroke="#f1c9a5" stroke-width="12" stroke-linecap="round" fill="none"/>')
        p.append('  <circle cx="60" cy="92" r="7" fill="#f1c9a5"/><circle cx="76" cy="92" r="7" fill="#f1c9a5"/>')
    p.append('  <rect x="58" y="70" width="20" height="18" fill="#f1c9a5"/>')
    p.append('  <ellipse cx="68" cy="50" rx="24" ry="28" fill="#f1c9a5"/>')
    p.append('  <path d="M42 44 C40 14 96 14 94 44 C80 34 56 34 42 44 Z" fill="#3f8a74" stroke="#2f6a58" stroke-width="1"/>')
    p.append('  <rect x="48" y="54" width="40" height="20" rx="6" fill="#9fd0c2" stroke="#6aa898" stroke-width="1"/>')
    p.append('  <path d="M48 58 L36 52 M88 58 L100 52" stroke="#6aa898" stroke-width="1.2"/>')
    p.append('  <ellipse cx="59" cy="48" rx="3" ry="2.4" fill="#2a2a38"/><ellipse cx="77" cy="48" rx="3" ry="2.4" fill="#2a2a38"/>')
    if not at_table:
        p.append('  <rect x="8" y="172" width="120" height="26" rx="5" fill="#c4ccd2" stroke="#7a8c96" stroke-width="2"/>')
        p.append('  <path d="M68 150 v18" stroke="#6fb7e0" stroke-width="3" stroke-dasharray="3 3"/>')
    what = "gowned and gloved at the table" if at_table else "washing his hands before surgery"
    return svg(W, H, "\n".join(p) + "\n", f"The surgeon, {what}.")


def machine():
    W, H = 107, 287
    body = """  <rect x="14" y="60" width="80" height="190" rx="4" fill="#d4dbe0" stroke="#7a8c96" stroke-width="2"/>
  <rect x="10" y="14" width="88" height="50" rx="4" fill="#2a3440"/>
  <rect x="15" y="19" width="78" height="40" fill="#0a0f14"/>
  <path d="M18 34 h10 l3 -7 l3 12 l3 -8 l2 3 h12 l3 -7 l3 12 l3 -8 l2 3 h18" stroke="#40e070" stroke-width="1.4" fill="none"/>
  <path d="M18 50 q5 -8 10 0 t10 0 t10 0 t10 0 t10 0 t10 0" stroke="#40c8f0" stroke-width="1.2" fill="none"/>
  <rect x="22" y="74" width="16" height="46" rx="2" fill="#ffffff" stroke="#7a8c96"/>
  <rect x="26" y="96" width="8" height="20" fill="#c040a0"/>
  <rect x="44" y="74" width="22" height="46" rx="2" fill="#f0f4f6" stroke="#7a8c96"/>
  <path d="M50 80 v34 M60 80 v34" stroke="#a0aab2" stroke-width="3"/>
  <circle cx="50" cy="100" r="3" fill="#2f9a5a"/><circle cx="60" cy="92" r="3" fill="#2a6ac8"/>
  <rect x="70" y="130" width="20" height="60" rx="3" fill="#e8eef2" stroke="#7a8c96"/>
  <path d="M72 140 h16 M72 150 h16 M72 160 h16 M72 170 h16 M72 180 h16" stroke="#a0b0bc"/>
  <rect x="22" y="134" width="40" height="28" rx="2" fill="#b8c4cc" stroke="#7a8c96"/>
  <circle cx="42" cy="148" r="10" fill="#ffffff" stroke="#5a6a78"/>
  <path d="M42 148 l5 -6" stroke="#c02020" stroke-width="1.6"/>
  <rect x="18" y="176" width="48" height="10" fill="#8a98a4"/>
  <path d="M94 120 C112 120 110 180 104 220" stroke="#3a6a98" stroke-width="5" fill="none"/>
  <rect x="20" y="250" width="68" height="10" fill="#5a6a78"/>
  <circle cx="26" cy="272" r="10" fill="#3a4450"/><circle cx="82" cy="272" r="10" fill="#3a4450"/>
"""
    return svg(W, H, body, "The anaesthetic machine with its monitor, flowmeters, vaporiser and bellows.")


def theatre_light():
    W, H = 480, 413
    body = """  <defs>
    <radialGradient id="ljus" cx="0.65" cy="0.2" r="0.75">
      <stop offset="0" stop-color="#fffbe0" stop-opacity="0.55"/>
      <stop offset="0.6" stop-color="#fffbe0" stop-opacity="0.12"/>
      <stop offset="1" stop-color="#fffbe0" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <path d="M290 66 L372 66 L470 330 L170 330 Z" fill="url(#ljus)"/>
  <rect x="326" y="0" width="8" height="52" fill="#8a98a4"/>
  <ellipse cx="330" cy="62" rx="46" ry="11" fill="#c9d3dc" stroke="#7a8c96" stroke-width="3"/>
  <ellipse cx="330" cy="65" rx="36" ry="6" fill="#fffbe0"/>
  <path d="M170 245 C220 232 300 232 400 240 L410 300 C320 296 240 298 168 300 Z" fill="#3f8a74" opacity="0.85"/>
  <path d="M190 260 C240 252 320 252 390 258" stroke="#2f6a58" stroke-width="2" fill="none"/>
"""
    return svg(W, H, body, "Surgery in progress: the theatre light switched on and the green drapes over the patient.")


def about_portrait():
    W, H = 153, 210
    body = """  <rect width="153" height="210" fill="#dfe8f0"/>
  <rect x="8" y="8" width="137" height="194" fill="none" stroke="#8aa0b4" stroke-width="2"/>
  <path d="M20 210 C20 150 46 128 76 126 C106 128 132 150 132 210 Z" fill="#34506b"/>
  <path d="M60 132 L76 160 L92 132" fill="#ffffff"/>
  <path d="M70 140 l6 26 l6 -26" fill="#a03030"/>
  <rect x="66" y="106" width="20" height="24" fill="#e9c09c"/>
  <ellipse cx="76" cy="80" rx="30" ry="36" fill="#e9c09c"/>
  <path d="M44 74 C42 36 110 36 108 74 C100 58 54 56 44 74 Z" fill="#8a8078"/>
  <circle cx="64" cy="80" r="8" fill="none" stroke="#303030" stroke-width="1.6"/>
  <circle cx="88" cy="80" r="8" fill="none" stroke="#303030" stroke-width="1.6"/>
  <path d="M72 80 h8" stroke="#303030" stroke-width="1.6"/>
  <circle cx="64" cy="80" r="2.4" fill="#303038"/><circle cx="88" cy="80" r="2.4" fill="#303038"/>
  <path d="M66 100 q10 6 20 0" stroke="#904040" stroke-width="2" fill="none" stroke-linecap="round"/>
  <path d="M40 176 C50 160 60 172 70 160" stroke="#c0c8d0" stroke-width="3" fill="none"/>
  <circle cx="38" cy="178" r="5" fill="#c0c8d0"/>
"""
    return svg(W, H, body, "The teacher behind the simulator, with a stethoscope.")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("Patient100.svg", saved_card())
    for n in range(1, 21):
        write(f"Patient{100 + n}.svg", portrait(n))
    write("nurse.svg", nurse())
    write("Premed.svg", premed())
    for n in range(1, 9):
        write(f"MonitorVal{n}.svg", monitor_val(n))
    for base, airway in (("Pat", "none"), ("MaskPat", "mask"), ("TubPat", "tube")):
        for suffix, tilt in (("", 0), ("N", 1), ("U", -1)):
            write(f"{base}{suffix}.svg", patient_on_table(airway, tilt))
    write("KIRURG.svg", surgeon(True))
    write("PREOP.svg", surgeon(False))
    write("OpApparat.svg", machine())
    write("OpLjus.svg", theatre_light())
    write("Om1004.svg", about_portrait())


if __name__ == "__main__":
    main()

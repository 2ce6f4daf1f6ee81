#!/usr/bin/env python3
"""Draws the pulmonary-artery catheter window's heart pictures: the heart from the front
with a catheter passed from the right internal jugular vein to a depth of 5, 10 ... 50 cm
(PAHeart5.svg ... PAHeart50.svg), and the heart without one (PAHeart0.svg).

Run by hand when the drawing changes:  python3 tools/pictures/pa_hjartan.py data
"""
import math
import sys
from pathlib import Path

W, H = 260, 230

# The catheter's course, with the depth in cm at each point: the jugular vein above, the
# superior vena cava, the right atrium, round the right ventricle to its outflow, the
# pulmonary trunk and out into the left pulmonary artery.
BANA = [
    (0, (60, -4)), (5, (74, 36)), (10, (82, 74)), (15, (86, 114)), (20, (104, 152)),
    (25, (136, 172)), (30, (162, 152)), (35, (156, 110)), (40, (150, 76)), (45, (188, 60)),
    (50, (226, 70)),
]

HJARTA = """
  <rect width="260" height="230" fill="#ffffff"/>
  <text x="8" y="222" font-family="sans-serif" font-size="10" fill="#666">R</text>
  <text x="244" y="222" font-family="sans-serif" font-size="10" fill="#666">L</text>
  <!-- lungs, faint -->
  <path d="M18,60 C0,120 10,190 50,205 C62,170 60,110 48,70 Z" fill="#f6e4e4"/>
  <path d="M242,60 C260,120 250,190 210,205 C198,170 200,110 212,70 Z" fill="#f6e4e4"/>
  <!-- jugular vein and superior vena cava -->
  <path d="M52,-2 L68,-2 L84,74 L70,76 Z" fill="#8aa6d6" stroke="#4a6296" stroke-width="1"/>
  <!-- aorta -->
  <path d="M118,150 C112,110 112,70 130,40 C150,12 190,16 196,46 L184,52 C178,32 154,30 144,50
           C132,72 132,110 136,150 Z" fill="#e07a6e" stroke="#9a3a30" stroke-width="1"/>
  <!-- left atrium and left ventricle -->
  <path d="M170,100 C200,96 214,112 212,140 C210,180 184,208 160,214 C170,186 172,150 160,126 Z"
        fill="#e89a8c" stroke="#9a3a30" stroke-width="1.2"/>
  <!-- right atrium -->
  <path d="M64,76 C44,90 44,140 66,156 C86,166 104,150 104,120 C104,92 90,74 64,76 Z"
        fill="#9db4de" stroke="#4a6296" stroke-width="1.2"/>
  <!-- right ventricle with its outflow -->
  <path d="M90,140 C96,182 126,206 160,212 C176,190 178,160 170,140 C166,120 166,104 164,92
           L144,92 C146,112 140,128 122,134 C110,138 98,138 90,140 Z"
        fill="#b4c6e8" stroke="#4a6296" stroke-width="1.2"/>
  <!-- pulmonary trunk and the two pulmonary arteries -->
  <path d="M142,96 C138,78 140,64 150,54 L196,46 C214,44 232,52 240,64 L234,76 C222,66 206,62 192,66
           L168,72 C164,80 164,88 166,96 Z" fill="#a2b8e2" stroke="#4a6296" stroke-width="1.2"/>
  <path d="M144,62 C126,58 108,56 96,60 L98,70 C110,68 124,68 142,72 Z"
        fill="#a2b8e2" stroke="#4a6296" stroke-width="1"/>
  <!-- valves -->
  <path d="M92,138 L112,146" stroke="#36508a" stroke-width="2"/>
  <path d="M146,94 L166,94" stroke="#36508a" stroke-width="2"/>
  <text x="60" y="124" font-family="sans-serif" font-size="9" fill="#2c3e70">RA</text>
  <text x="122" y="186" font-family="sans-serif" font-size="9" fill="#2c3e70">RV</text>
  <text x="182" y="170" font-family="sans-serif" font-size="9" fill="#7a2a22">LV</text>
  <text x="206" y="58" font-family="sans-serif" font-size="9" fill="#2c3e70">PA</text>
"""


def punkt_vid(djup):
    for (d0, p0), (d1, p1) in zip(BANA, BANA[1:]):
        if djup <= d1:
            t = (djup - d0) / (d1 - d0)
            return (p0[0] + t * (p1[0] - p0[0]), p0[1] + t * (p1[1] - p0[1]))
    return BANA[-1][1]


def kateter(djup):
    pts = [BANA[0][1]]
    for d, p in BANA[1:]:
        if d >= djup:
            break
        pts.append(p)
    pts.append(punkt_vid(djup))
    # A smooth line through the points.
    d = "M%.1f,%.1f" % pts[0]
    for i in range(1, len(pts)):
        d += " L%.1f,%.1f" % pts[i]
    tip = pts[-1]
    return ('  <path d="%s" fill="none" stroke="#f2e14a" stroke-width="3.2" stroke-linejoin="round" '
            'stroke-linecap="round"/>\n'
            '  <path d="%s" fill="none" stroke="#8a7a10" stroke-width="0.8" stroke-linejoin="round"/>\n'
            '  <circle cx="%.1f" cy="%.1f" r="3.2" fill="#f2e14a" stroke="#8a7a10" stroke-width="1"/>\n'
            '  <text x="6" y="14" font-family="sans-serif" font-size="11" fill="#333">%d cm</text>\n'
            % (d, d, tip[0], tip[1], djup))


MADE_BY = "  <!-- Made by tools/pictures/pa_hjartan.py: change the drawing there and run it again. -->\n"


def svg(innehall):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s</svg>\n'
            % (W, H, W, H, MADE_BY, innehall))


def main():
    ut = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    (ut / "PAHeart0.svg").write_text(svg(HJARTA))
    for djup in range(5, 55, 5):
        (ut / ("PAHeart%d.svg" % djup)).write_text(svg(HJARTA + kateter(djup)))


if __name__ == "__main__":
    main()

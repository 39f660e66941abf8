#!/usr/bin/env python3
"""Draws the program's pictures as SVG files in resources/pictures/.

Run from anywhere: python3 resources/make_art.py
Only the Python standard library is used. The random textures come from fixed
seeds, so every run writes the same files.

The pictures keep to what Qt's SVG renderer draws (SVG 1.2 Tiny): paths,
basic shapes, text, linear and radial gradients and opacity; no filters,
masks, clip paths or style sheets. Qt takes a font-family value as one
family name (a comma list would match nothing and fall back to the default
font), so each text names a single family; the texts leave room for a
narrower font standing in for it.
"""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")

FONT = "DejaVu Sans"
SERIF = "DejaVu Serif"


# ---------------------------------------------------------------- helpers

def n(v):
    """A number, short: one decimal at most."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pts(points):
    return " ".join("%s,%s" % (n(x), n(y)) for x, y in points)


def poly(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (pts(points), fill, extra)


def rect(x, y, w, h, fill, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (
        n(x), n(y), n(w), n(h), fill, extra)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill="#000", anchor="middle", weight="normal",
         style="normal", family=FONT, extra=""):
    attrs = 'x="%s" y="%s" font-family="%s" font-size="%s" fill="%s"' % (
        n(x), n(y), family, n(size), fill)
    if anchor != "start":
        attrs += ' text-anchor="%s"' % anchor
    if weight != "normal":
        attrs += ' font-weight="%s"' % weight
    if style != "normal":
        attrs += ' font-style="%s"' % style
    return '<text %s%s xml:space="preserve">%s</text>' % (attrs, extra, esc(s))


def embossed(x, y, s, size, fill, shadow, light=None, **kw):
    """Text with a soft shadow below right (and a highlight above left)."""
    out = []
    if light:
        out.append(text(x - 1, y - 1, s, size, light, **kw))
    out.append(text(x + 1.5, y + 1.5, s, size, shadow, **kw))
    out.append(text(x, y, s, size, fill, **kw))
    return "".join(out)


def svg(w, h, defs, body):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" '
            'baseProfile="tiny" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (w, h, w, h))
    d = "<defs>\n%s\n</defs>\n" % "\n".join(defs) if defs else ""
    return head + d + "\n".join(body) + "\n</svg>\n"


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%s"' % a) if a is not None else "")
        for o, c, a in _stops(stops))
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>' % (gid, x1, y1, x2, y2, s))


def radgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%s"' % a) if a is not None else "")
        for o, c, a in _stops(stops))
    f = ""
    if fx is not None:
        f = ' fx="%s" fy="%s"' % (fx, fy)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s'
            '</radialGradient>' % (gid, cx, cy, r, f, s))


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], None
        else:
            yield st


def clip_to_rect(points, x0, y0, x1, y1):
    """Sutherland-Hodgman: the part of a polygon inside a rectangle."""
    def clip(pts_in, inside, cross):
        out = []
        for i, p in enumerate(pts_in):
            q = pts_in[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(xc):
        return lambda a, b: (xc, a[1] + (b[1] - a[1]) * (xc - a[0]) / (b[0] - a[0]))

    def at_y(yc):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (yc - a[1]) / (b[1] - a[1]), yc)

    p = list(points)
    p = clip(p, lambda q: q[0] >= x0, at_x(x0))
    p = clip(p, lambda q: q[0] <= x1, at_x(x1)) if p else p
    p = clip(p, lambda q: q[1] >= y0, at_y(y0)) if p else p
    p = clip(p, lambda q: q[1] <= y1, at_y(y1)) if p else p
    return p


def strip(a, b, off0, off1, ext_a=10.0, ext_b=10.0):
    """A long band along the line a->b, between perpendicular offsets off0 and
    off1 (positive to the left of the direction of travel, y down)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    px, py = uy, -ux
    a2 = (a[0] - ux * ext_a, a[1] - uy * ext_a)
    b2 = (b[0] + ux * ext_b, b[1] + uy * ext_b)
    return [(a2[0] + px * off0, a2[1] + py * off0),
            (b2[0] + px * off0, b2[1] + py * off0),
            (b2[0] + px * off1, b2[1] + py * off1),
            (a2[0] + px * off1, a2[1] + py * off1)]


def bevel(x, y, w, h, d, light, dark):
    """A raised edge of width d: light above and left, dark below and right.
    Swap the colours for a sunken one."""
    return "".join([
        poly([(x, y), (x + w, y), (x + w - d, y + d), (x + d, y + d)], light),
        poly([(x, y), (x + d, y + d), (x + d, y + h - d), (x, y + h)], light),
        poly([(x, y + h), (x + d, y + h - d), (x + w - d, y + h - d),
              (x + w, y + h)], dark),
        poly([(x + w, y), (x + w, y + h), (x + w - d, y + h - d),
              (x + w - d, y + d)], dark),
    ])


def etched(x, y, w, h, dark, light):
    """A groove line around a box: dark line with a light line inside it."""
    return ('<rect x="%s" y="%s" width="%s" height="%s" fill="none" '
            'stroke="%s" stroke-width="1"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="none" '
            'stroke="%s" stroke-width="1"/>' % (
                n(x + 1.5), n(y + 1.5), n(w - 2), n(h - 2), light,
                n(x + 0.5), n(y + 0.5), n(w - 2), n(h - 2), dark))


def sunken(x, y, w, h, fill, dark, light, d=2):
    """A sunken panel: a slightly different fill, dark edge above and left."""
    return rect(x, y, w, h, fill) + bevel(x, y, w, h, d, dark, light)


def texture(rng, x, y, w, h, count, colours, rmin, rmax, amin, amax,
            soft=None):
    """Scattered small semi-transparent ellipses: a paper-like grain."""
    out = []
    for _ in range(count):
        cx = x + rng.random() * w
        cy = y + rng.random() * h
        rx = rmin + rng.random() * (rmax - rmin)
        ry = rx * (0.5 + rng.random() * 0.6)
        col = rng.choice(colours)
        a = amin + rng.random() * (amax - amin)
        if soft:
            # A soft spot fades out at its ellipse's edge, so the box around
            # the ellipse, filled with the same gradient, draws the same
            # picture, and a box is far cheaper to draw than an ellipse. On
            # whole pixels it is cheaper still: it has no antialiased edges.
            left, top = round(cx - rx), round(cy - ry)
            right, bottom = round(cx + rx), round(cy + ry)
            out.append('<rect x="%d" y="%d" width="%d" height="%d" '
                       'fill="url(#%s)" fill-opacity="%.2f"/>' % (
                           left, top, max(1, right - left),
                           max(1, bottom - top), soft, a))
        else:
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" '
                       'fill-opacity="%.2f"/>' % (n(cx), n(cy), n(rx), n(ry),
                                                  col, a))
    return "".join(out)


def fibres(rng, x, y, w, h, count, colours, lmin, lmax, amin, amax,
           width=0.8):
    """Short thin strokes at random angles: fibres of a paper."""
    out = []
    for _ in range(count):
        cx = x + rng.random() * w
        cy = y + rng.random() * h
        ln = lmin + rng.random() * (lmax - lmin)
        an = rng.random() * math.pi
        dx, dy = math.cos(an) * ln / 2, math.sin(an) * ln / 2
        out.append('<path d="M%s %sl%s %s" stroke="%s" stroke-opacity="%.2f" '
                   'stroke-width="%s" fill="none"/>' % (
                       n(cx - dx), n(cy - dy), n(2 * dx), n(2 * dy),
                       rng.choice(colours), amin + rng.random() * (amax - amin),
                       n(width)))
    return "".join(out)


def green_paper(rng, x, y, w, h, density=1.0, base_id="paper"):
    """The pale green textured ground shared by the panels: a gentle
    gradient, soft light and dark clouds, fine grain and fibres."""
    k = density * w * h / 10000.0
    out = [rect(x, y, w, h, "url(#%s)" % base_id)]
    out.append(texture(rng, x - 10, y - 10, w + 20, h + 20, int(5 * k) + 4,
                       [None], 18, 48, 0.12, 0.3, soft="cloudd"))
    out.append(texture(rng, x - 10, y - 10, w + 20, h + 20, int(5 * k) + 4,
                       [None], 16, 44, 0.2, 0.45, soft="cloudl"))
    out.append(texture(rng, x, y, w, h, int(30 * k) + 10,
                       ["#8fb07a", "#a8c690", "#ffffff", "#f4fbe9"],
                       0.5, 1.3, 0.25, 0.55))
    out.append(fibres(rng, x, y, w, h, int(8 * k) + 4,
                      ["#9dbd86", "#ffffff"], 3, 7, 0.2, 0.4))
    return "".join(out)


def green_defs(top="#eef7e2", mid="#e3f0d3", bottom="#d9e9c6"):
    return [
        lingrad("paper", [("0", top), ("0.55", mid), ("1", bottom)],
                0, 0, 0.3, 1),
        radgrad("cloudl", [("0", "#ffffff", "1"), ("1", "#ffffff", "0")]),
        radgrad("cloudd", [("0", "#a9cc8c", "1"), ("1", "#a9cc8c", "0")]),
    ]


GREEN_DEFS = green_defs()


# --------------------------------------------------------------- the flags

def union_flag(x, y, w, h):
    """The British flag in a w x h box (drawn in a 60 x 30 unit field)."""
    s = w / 60.0
    out = ['<g transform="translate(%s,%s) scale(%s,%s)">' % (
        n(x), n(y), "%.4f" % s, "%.4f" % (h / 30.0))]
    box = (0, 0, 60, 30)
    out.append(rect(0, 0, 60, 30, "#012169"))
    c = (30, 15)
    corners = [(0, 0), (60, 0), (60, 30), (0, 30)]
    # White saltire.
    for a, b in (((0, 0), (60, 30)), ((60, 0), (0, 30))):
        out.append(poly(clip_to_rect(strip(a, b, -3, 3), *box), "#fff"))
    # Red saltire, counterchanged: travelling from a corner to the centre,
    # the red band lies on the right of the diagonal (below it in the upper
    # hoist arm), with the wider white on the other side.
    for k in corners:
        band = strip(k, c, -2, 0, ext_b=0)
        out.append(poly(clip_to_rect(band, *box), "#C8102E"))
    # White cross and red cross.
    out.append(rect(25, 0, 10, 30, "#fff") + rect(0, 10, 60, 10, "#fff"))
    out.append(rect(27, 0, 6, 30, "#C8102E") + rect(0, 12, 60, 6, "#C8102E"))
    out.append("</g>")
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="none" '
               'stroke="#3a2a1a" stroke-opacity="0.6" stroke-width="1"/>' % (
                   n(x - 0.5), n(y - 0.5), n(w + 1), n(h + 1)))
    return "".join(out)


def _eagle_half():
    """The right half of the double-headed eagle, in a 100 x 100 box whose
    middle is x = 50. Returns the outline's points."""
    p = [(50, 33)]
    # inner side of the neck, up to the head
    p += [(51.3, 27), (52.4, 21), (52.6, 16)]
    # back of the head, crown
    p += [(52.2, 12.5), (53.8, 9.2), (57, 7.4), (60.5, 7.6)]
    # beak, hooked
    p += [(63.5, 8.8), (66.5, 10.6), (67.2, 13.6), (65.6, 12.8), (64.4, 12.6)]
    # jaw and throat
    p += [(62.2, 13.6), (59.6, 14.6), (58.2, 18), (57.6, 23), (58.6, 28.5)]
    # leading edge of the wing, up to the first feather
    pivot = (59.5, 45.0)
    angles = [-64, -49, -34, -19, -4, 11, 26]
    lengths = [39, 40, 39, 37, 34, 30, 25]
    tips = []
    for a, ln in zip(angles, lengths):
        r = math.radians(a)
        tips.append((pivot[0] + ln * math.cos(r), pivot[1] + ln * math.sin(r)))
    p += [(62.5, 24.5), (67, 17.5), (71.5, 12)]
    for i, t in enumerate(tips):
        # a feather: its tip slightly rounded by two points
        a = math.radians(angles[i])
        side = (math.sin(a) * -1.4, math.cos(a) * 1.4)
        p.append((t[0] - side[0] - 1.5 * math.cos(a), t[1] - side[1] - 1.5 * math.sin(a)))
        p.append(t)
        p.append((t[0] + side[0] - 1.8 * math.cos(a), t[1] + side[1] - 1.8 * math.sin(a)))
        if i + 1 < len(tips):
            mid = math.radians((angles[i] + angles[i + 1]) / 2.0)
            ln = 0.72 * (lengths[i] + lengths[i + 1]) / 2.0
            p.append((pivot[0] + ln * math.cos(mid), pivot[1] + ln * math.sin(mid)))
    # underside of the wing back to the body
    p += [(70, 60), (62, 57.5)]
    # leg and talons
    p += [(59.5, 61), (62.5, 63.5), (65.5, 64.5), (68.5, 66.5), (66, 67),
          (67.6, 70), (64.8, 68.6), (64.6, 72), (62.4, 69.4), (60.6, 71.4),
          (59.8, 68), (56.4, 66.8)]
    # tail, fanned with three points
    p += [(55.4, 70), (61, 81.5), (57.4, 80.2), (57.6, 87.4), (54.4, 83.2),
          (52.8, 90.5), (50, 87)]
    return p


def eagle(cx, top, height, fill="#000"):
    """The double-headed eagle, `height` tall, centred at cx."""
    half = _eagle_half()
    s = height / 84.0
    right = half
    left = [(100 - x, y) for x, y in reversed(half)]
    outline = right + left
    d = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in outline) + "Z"
    return ('<g transform="translate(%s,%s) scale(%s)">'
            '<path d="%s" fill="%s"/></g>' % (
                n(cx - 50 * s), n(top - 7 * s), "%.4f" % s, d, fill))


def albanian_flag(x, y, w, h):
    out = [rect(x, y, w, h, "#E41E20")]
    out.append(eagle(x + w / 2.0, y + h * 0.1, h * 0.8))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="none" '
               'stroke="#3a2a1a" stroke-opacity="0.6" stroke-width="1"/>' % (
                   n(x - 0.5), n(y - 0.5), n(w + 1), n(h + 1)))
    return "".join(out)


# ---------------------------------------------------------------- pictures

def splash():
    W, H = 548, 291
    rng = random.Random(11)
    defs = [
        lingrad("warm", [("0", "#f8ebc9"), ("0.6", "#f1dcac"), ("1", "#e8cc92")],
                0, 0, 0.25, 1),
        radgrad("vign", [("0", "#ffffff", "0"), ("0.75", "#ffffff", "0"),
                         ("1", "#8a5a24", "0.22")], 0.5, 0.5, 0.72),
        radgrad("blotch", [("0", "#ffffff", "1"), ("1", "#ffffff", "0")]),
        radgrad("brown", [("0", "#b07a38", "1"), ("1", "#b07a38", "0")]),
    ]
    body = [rect(0, 0, W, H, "url(#warm)")]
    body.append(texture(rng, 0, 0, W, H, 40, ["#fff"], 14, 34, 0.2, 0.45,
                        soft="blotch"))
    body.append(texture(rng, 0, 0, W, H, 30, ["#000"], 12, 30, 0.08, 0.2,
                        soft="brown"))
    body.append(texture(rng, 0, 0, W, H, 420,
                        ["#c29a5c", "#a8793e", "#fff8e6", "#d9b77a"],
                        0.5, 1.5, 0.2, 0.5))
    body.append(fibres(rng, 0, 0, W, H, 160, ["#b58a4c", "#fffaf0"],
                       3, 10, 0.15, 0.35))
    body.append(rect(0, 0, W, H, "url(#vign)"))
    # flags
    body.append(union_flag(16, 14, 90, 45))
    body.append(albanian_flag(W - 16 - 63, 14, 63, 45))
    # titles
    cx = W / 2.0
    body.append(embossed(cx, 112, "TERVAK", 58, "#8e1b14", "#5a3a14",
                         light="#fff8e8", weight="bold", family=SERIF))
    body.append('<path d="M164 131h220" stroke="#8e1b14" stroke-width="1.5"/>')
    body.append('<circle cx="274" cy="131" r="3" fill="#8e1b14"/>')
    body.append(embossed(cx, 160, "Anglisht - Shqip  \u2022  Shqip - Anglisht",
                         19, "#3b2410", "#fff6e0", weight="bold"))
    body.append(text(cx, 188, "Versioni 1.0", 15, "#5a3a1a", style="italic"))
    return svg(W, H, defs, body)


# A simplified world: coast lines as (longitude, latitude) points.
LAND = {
    "americas": [
        (-168, 66), (-162, 70), (-156, 71.3), (-140, 69.6), (-128, 70),
        (-115, 68.5), (-105, 68), (-96, 67.5), (-94, 69.5), (-88, 68.5),
        (-86, 66.5), (-89, 64), (-94, 61), (-94, 58.7), (-92, 57), (-88, 56),
        (-82, 55), (-80, 52), (-79, 54.5), (-77, 56), (-78, 58.5), (-78, 62),
        (-73, 62), (-70, 60.5), (-65, 60.5), (-64, 58), (-61, 55.5),
        (-57, 52), (-56, 50), (-59.5, 47.8), (-64.5, 48.5), (-64.5, 46),
        (-61, 45.3), (-66, 44), (-70, 43.5), (-70.5, 41.6), (-74, 40.6),
        (-75.5, 38.5), (-76, 37), (-75.5, 35.3), (-78, 33.8), (-81, 31.5),
        (-80.2, 27), (-80.5, 25.2), (-81.7, 25.8), (-82.7, 28), (-83.5, 29.8),
        (-85.5, 30), (-89, 30.2), (-89.5, 29), (-91, 29.3), (-94, 29.6),
        (-97, 27.8), (-97.5, 24.5), (-97.3, 21.5), (-95.5, 18.7), (-92, 18.6),
        (-90.5, 20.5), (-90.2, 21.2), (-87, 21.5), (-87.5, 19), (-88.3, 16.2),
        (-86, 15.9), (-84, 15.5), (-83.5, 13), (-83.7, 10.9), (-82, 9.2),
        (-79.5, 9.6), (-77.5, 8.7), (-76, 9.8), (-75.3, 10.8), (-73, 11.3),
        (-71.5, 12.3), (-71.2, 11), (-70, 11.6), (-68.4, 10.6), (-65, 10.1),
        (-62.3, 10.6), (-61, 9.4), (-58.5, 7), (-55.5, 5.9), (-52.5, 5),
        (-51, 3.8), (-50, 1.8), (-49.5, 0.3), (-48, -0.8), (-44.5, -2.2),
        (-41, -2.9), (-38.5, -3.8), (-36, -5.2), (-35, -6.8), (-35, -9),
        (-37, -11.4), (-38.8, -13.5), (-39.1, -17.5), (-40, -20),
        (-41, -22.2), (-43, -23), (-45, -23.7), (-48.3, -25.5), (-48.6, -28.5),
        (-50.5, -30.8), (-52.8, -33.5), (-54, -34.8), (-56.5, -34.6),
        (-58.3, -34), (-57.3, -35.8), (-56.8, -36.6), (-57.7, -38.2),
        (-61.5, -38.9), (-62.2, -40.5), (-65, -41), (-64.3, -42.4),
        (-65.2, -44.9), (-67.5, -46.2), (-66, -47.9), (-68.5, -50.2),
        (-69, -51.8), (-68.5, -53), (-67, -54.8), (-69, -55.5), (-71.5, -54.5),
        (-74, -52.5), (-75.5, -48.5), (-74, -45.5), (-73.8, -42.5),
        (-73.5, -39.5), (-73.5, -37), (-71.7, -33), (-71.4, -29.5),
        (-70.5, -25), (-70.2, -19), (-71.4, -17.5), (-75, -15.4), (-76.4, -13.5),
        (-78, -11), (-79.6, -7.4), (-81.2, -6), (-80.9, -4.5), (-80.2, -3.4),
        (-80.6, -1.5), (-80, 0.8), (-78.9, 1.8), (-77.4, 3.8), (-77.4, 6.6),
        (-78.2, 8.2), (-79.5, 8.6), (-80.4, 7.3), (-82.5, 8.1), (-85.6, 9.8),
        (-85.8, 11.3), (-87.5, 13), (-91.3, 14), (-93.5, 15.8), (-96.5, 15.7),
        (-99.8, 16.8), (-103.5, 18.3), (-105.5, 20.3), (-105.4, 22.8),
        (-108.3, 25.2), (-110.6, 27.8), (-112.6, 29.9), (-114.6, 31.5),
        (-113.6, 29.2), (-112.3, 27), (-110.5, 24.2), (-109.9, 23),
        (-111.5, 24.5), (-112.5, 26.2), (-114.4, 27.8), (-115.8, 30.3),
        (-117.1, 32.6), (-118.5, 34), (-120.6, 34.6), (-122.4, 37.2),
        (-123.8, 39.8), (-124.3, 42), (-124, 46.2), (-124.7, 48.4),
        (-123.2, 49.2), (-125.5, 50.5), (-128, 52), (-130.5, 54.5),
        (-133, 57), (-136, 58.5), (-139.5, 59.7), (-143.5, 60.1),
        (-147, 60.8), (-150, 59.7), (-151.8, 58.6), (-154.3, 57.5),
        (-156.5, 56.3), (-159, 55.5), (-162, 54.8), (-164.5, 54.5),
        (-161, 56.4), (-158, 57.8), (-157, 58.8), (-160.5, 58.7),
        (-162.2, 60), (-165, 61.2), (-165.2, 62.7), (-163.5, 63.6),
        (-161, 64.3), (-163, 64.6), (-165.5, 64.7), (-166.5, 65.4),
        (-164.5, 66.4), (-168, 66)],
    "greenland": [
        (-73, 78), (-66, 81), (-50, 82.5), (-30, 83.5), (-20, 82), (-18, 77),
        (-20, 72), (-22, 70), (-26, 68.5), (-32, 67), (-38, 65.5), (-42, 61),
        (-44, 59.8), (-48, 61), (-51, 64), (-53, 67), (-54, 70), (-56, 73.5),
        (-61, 76), (-68, 77)],
    "baffin": [
        (-80, 73.5), (-72, 71.5), (-68, 70), (-62, 66.5), (-64, 63),
        (-70, 62.5), (-74, 64.5), (-78, 65), (-81, 68), (-86, 70)],
    "victoria": [
        (-118, 72), (-110, 73), (-101, 71.5), (-104, 68.8), (-115, 69),
        (-118, 70.5)],
    "ellesmere": [
        (-90, 77), (-80, 77.5), (-70, 80), (-62, 82), (-75, 83), (-90, 81.5),
        (-94, 79)],
    "arctic_isles": [
        (-122, 74.5), (-115, 76.5), (-105, 77.5), (-96, 76.8), (-92, 74.5),
        (-100, 73.2), (-110, 74.5), (-116, 73.5)],
    "cuba": [
        (-85, 21.9), (-82, 23.1), (-79, 22.5), (-77, 21.2), (-74.2, 20.2),
        (-77.5, 19.9), (-80.5, 21.7), (-82.5, 22.2), (-84.5, 21.7)],
    "hispaniola": [
        (-74.4, 19.8), (-72.5, 19.9), (-70, 19.7), (-68.4, 18.6), (-71, 18),
        (-74, 18.3)],
    "eurasia": [
        (-5.6, 36), (-6.3, 36.8), (-7.5, 37.2), (-8.9, 37), (-8.8, 38.7),
        (-9.5, 38.8), (-8.8, 41), (-9.3, 43), (-8, 43.7), (-4, 43.4),
        (-1.8, 43.4), (-1.2, 44.5), (-1.2, 46), (-2.2, 47.2), (-4.7, 47.9),
        (-4.5, 48.6), (-2, 48.6), (-1.4, 49.6), (0.2, 49.5), (1.6, 50.3),
        (3, 51.2), (4.5, 52), (5, 53.3), (7, 53.5), (8.5, 53.6), (8.3, 55.5),
        (8.2, 57), (10.5, 57.7), (10.5, 56.3), (10, 55), (11, 54),
        (14, 54), (16.5, 54.5), (18.5, 54.7), (21, 55.2), (21, 56.8),
        (22, 57.6), (23.8, 57), (24.3, 58.3), (23.5, 59.2), (26, 59.5),
        (28, 59.5), (30, 60), (28, 60.5), (25, 60.3), (22.5, 60.2),
        (21.5, 61.5), (21.5, 63), (25, 65), (24, 65.8), (22, 65.6),
        (20.5, 63.8), (18.5, 62.8), (17.2, 61), (18.5, 60), (18.8, 59),
        (16.5, 57), (15.9, 56.1), (14.2, 55.4), (12.8, 55.6), (12.5, 56.5),
        (11.7, 58), (11, 58.9), (10.5, 59.5), (9.5, 58.9), (8, 58),
        (5.6, 58.7), (5, 60), (5, 61.5), (7, 62.5), (10, 64), (12.5, 66),
        (15, 68.3), (19, 69.8), (23, 70.6), (28, 71), (31, 70),
        (33, 69.3), (36, 69), (41, 67.5), (40.5, 66), (38, 66.2), (35, 66.3),
        (34.5, 64.5), (37, 63.8), (38, 64.8), (40.2, 64.6), (41, 66.5),
        (44, 68.5), (46, 67.8), (53, 68.5), (58, 68.8), (60, 69.8),
        (66, 69.5), (68.5, 68.3), (67, 70.5), (69, 73), (73, 72.5),
        (72.5, 71), (74, 67.5), (77, 72.2), (80, 73.5), (87, 75),
        (95, 76), (104, 77.7), (112, 74), (113, 73.5), (120, 73),
        (129, 71.5), (140, 72.5), (150, 71.5), (160, 70), (170, 70),
        (180, 69), (180, 65), (179, 62.5), (173, 60.5), (166, 60),
        (163.5, 58.5), (162, 56), (160, 53), (156.7, 51), (156, 52.5),
        (156, 57), (158, 58.5), (160, 61), (156, 61.5), (152, 59.2),
        (143, 59.3), (140, 57.5), (137, 54), (141, 53), (140.5, 48),
        (138, 45.5), (135, 43.5), (132, 42.8), (129.7, 41), (128, 39),
        (129.4, 37), (129.3, 35.3), (126.5, 34.4), (126.2, 37), (125, 38),
        (124.7, 40), (121.5, 39), (122, 40.5), (121, 41), (119, 39.3),
        (117.5, 38.5), (119, 37.2), (122.5, 37), (120.5, 36), (119.2, 35),
        (120.8, 32.7), (121.8, 31), (121.5, 29.5), (120, 26.5), (118.5, 24.5),
        (116.5, 23), (113.5, 22.2), (110.5, 21), (109.7, 21.5), (108, 21.5),
        (106.5, 20), (105.8, 19), (106.5, 17.5), (108.8, 15.3), (109.3, 12),
        (108, 10.8), (106.5, 9.5), (105, 8.6), (104.8, 10.2), (103, 11),
        (101, 12.7), (100, 13.4), (99.3, 10.5), (100.3, 8.3), (101, 6.8),
        (103.4, 4.5), (104.2, 1.4), (103.5, 1.3), (101, 2.8), (100.3, 5),
        (98.5, 8), (98.3, 10), (98.5, 13), (97.7, 16.5), (96.5, 16.5),
        (94.5, 16), (94.3, 18.5), (92.5, 20.5), (91.8, 22.3), (90, 22),
        (88.5, 21.7), (87, 21), (86.5, 20), (84.8, 19.2), (82.3, 16.5),
        (80.2, 15.5), (80.2, 13.3), (79.8, 10.3), (77.5, 8.1), (76.5, 9.5),
        (75, 12.5), (74, 15), (73, 19), (72.7, 21), (72.5, 22.2), (70, 22.5),
        (69, 22.3), (68.5, 23.5), (67, 24.8), (66.5, 25.4), (62, 25.2),
        (57.5, 25.7), (56.5, 27), (54.5, 26.5), (51.5, 27.8), (50, 30),
        (48, 30), (48.5, 28.5), (50, 26.5), (51.5, 25), (53, 24), (56, 24.5),
        (56.3, 26.2), (57, 23.8), (59.8, 22.5), (58.5, 20.5), (57.5, 19),
        (55, 17), (52.5, 16), (49, 14.2), (45, 12.8), (43.5, 12.7),
        (42.7, 15.5), (40, 20), (38.5, 23), (37, 25.5), (35, 28), (34.5, 29.5),
        (34.2, 31.3), (35, 33), (36, 35), (35.8, 36.7), (32.5, 36.2),
        (30, 36.3), (28, 36.8), (27, 38), (26.3, 39.5), (26.6, 40.5),
        (26, 40.8), (24, 40.7), (23, 40), (22.6, 40.5), (23, 39), (24, 38),
        (23, 37.5), (22.5, 36.5), (21.5, 37), (21, 38.5), (20, 39.7),
        (19.4, 41.8), (18.5, 42.4), (16, 43.5), (14, 45), (13.7, 45.7),
        (12.3, 45.3), (12.3, 44.3), (13.6, 43.5), (16, 41.8), (18.5, 40.2),
        (17, 39.5), (16.5, 38.5), (15.7, 38), (15.8, 40), (14, 41),
        (12.3, 41.7), (10.5, 43), (9, 44.3), (7.5, 43.8), (6, 43.1),
        (4.3, 43.5), (3, 43), (3.2, 42), (2, 41.2), (0.5, 40.5),
        (-0.3, 39.4), (0.2, 38.7), (-0.8, 37.6), (-2.2, 36.7), (-4.5, 36.6)],
    "chukotka": [
        (-180, 69), (-175, 67.5), (-170, 66.2), (-172, 64.5), (-176, 65),
        (-180, 65)],
    "africa": [
        (-6, 35.8), (-2, 35.1), (3, 36.8), (10, 37.2), (11, 37), (10.5, 34),
        (11.5, 33), (15, 32.3), (19, 30.3), (20, 32), (23, 32.6), (25, 31.7),
        (29, 30.9), (32.3, 31.2), (34.2, 31.2), (34, 28), (32.6, 29.9),
        (35, 24), (37.5, 18.5), (39, 15.5), (42, 13), (43.3, 12),
        (45, 10.5), (48, 11.2), (51.2, 11.8), (51, 10.5), (49.5, 6.5),
        (47.5, 4), (44, 1), (41.5, -1.7), (40, -3.5), (39, -6), (39.5, -8),
        (40.5, -10.5), (40.5, -15), (36.5, -18.5), (35, -20), (35.5, -24),
        (32.8, -26), (32.5, -28.5), (31, -30), (28, -33), (25.5, -34),
        (22, -34.2), (20, -34.8), (18.4, -34), (18, -32), (16.5, -28.6),
        (15, -26), (14.5, -22.5), (12, -18), (11.8, -16.5), (13.5, -12),
        (13, -9), (12.2, -6), (11.8, -3.5), (9.5, -1), (9.5, 2.5),
        (9.8, 3.8), (8.5, 4.5), (6, 4.3), (4.5, 6.3), (1.5, 6.2), (-2, 4.8),
        (-4.5, 5.2), (-7.5, 4.4), (-9, 5), (-11.5, 6.9), (-13.2, 8.5),
        (-15, 11), (-16.8, 12.5), (-17.5, 14.7), (-16.5, 16.5),
        (-16.2, 19.5), (-17, 21), (-15, 24), (-14.5, 25.5), (-13, 27.5),
        (-10, 29), (-9.7, 30.5), (-8.5, 33.3), (-6.8, 34)],
    "madagascar": [
        (49.3, -12), (50.5, -15.5), (49.5, -19), (47.2, -25), (45, -25.3),
        (43.5, -22), (44, -18), (44.5, -16), (47, -14.5)],
    "britain": [
        (-5.7, 50), (-3, 50.6), (1.4, 51.2), (1.7, 52.7), (0.2, 53.4),
        (-0.3, 54.3), (-1.5, 55.5), (-2, 56), (-1.8, 57.6), (-3.5, 58.6),
        (-5, 58.6), (-6.2, 57.5), (-5.6, 56), (-4.8, 55), (-3.2, 54.6),
        (-3, 53.4), (-4.5, 53.3), (-4.7, 52.8), (-4, 52.3), (-5.2, 51.8),
        (-3, 51.4), (-4.2, 51.2)],
    "ireland": [
        (-6, 52.2), (-6.2, 54), (-5.5, 54.6), (-7.3, 55.3), (-8.5, 54.5),
        (-10, 54), (-9.8, 53), (-10.3, 51.9), (-9.5, 51.5), (-8, 51.8)],
    "iceland": [
        (-22.5, 64), (-24, 65.5), (-22, 66.4), (-16, 66.5), (-13.5, 65.2),
        (-15, 64.2), (-18, 63.4)],
    "svalbard": [
        (11, 78.5), (16, 80), (22, 80.3), (27, 79.5), (22, 77.5), (16, 76.5)],
    "novaya_zemlya": [
        (52, 71.5), (55, 73.5), (58, 75.5), (64, 76.8), (68, 77), (62, 74.5),
        (57, 72.5), (55.5, 70.7)],
    "sicily": [(12.4, 38), (15.6, 38.3), (15.1, 36.7), (12.7, 37.5)],
    "sardinia": [(8.2, 39), (8.4, 41), (9.5, 41.2), (9.7, 39.2)],
    "honshu": [
        (129.8, 33.3), (131, 31.3), (131.9, 33.3), (132.5, 34.3), (135, 34.6),
        (135.8, 33.5), (137, 34.6), (139, 34.8), (140.8, 35.7), (141, 37.5),
        (141.5, 38.3), (142, 39.5), (141.5, 41.4), (140, 40.7), (139.8, 39),
        (138.5, 37.8), (137, 37), (136, 35.6), (133, 35.5), (131, 34.4)],
    "hokkaido": [
        (140, 41.5), (141.2, 41.8), (143.3, 42), (145.5, 43.3), (144, 44.2),
        (141.8, 45.4), (141.4, 43.5), (140, 42.7)],
    "sakhalin": [
        (142, 46), (143.5, 49), (144.5, 49), (143, 54.3), (142.5, 54.2),
        (141.8, 51)],
    "taiwan": [(120.1, 23), (121, 25.2), (122, 25), (121.5, 23), (120.8, 22)],
    "hainan": [(108.6, 19.2), (110.5, 20.1), (111, 19.6), (109.5, 18.2)],
    "srilanka": [(79.8, 9.8), (81.8, 7.5), (81, 6), (80, 6.2), (79.8, 8)],
    "luzon": [
        (120.5, 18.5), (122.2, 18.5), (122, 16), (124, 13), (123.5, 12.7),
        (121, 14), (120, 15)],
    "visayas": [(123, 11.6), (125.5, 11.5), (125, 9.8), (122.5, 9.6)],
    "mindanao": [
        (122, 7), (124, 8.5), (125.5, 9.5), (126.5, 7), (125.5, 5.7),
        (124, 6.5)],
    "sumatra": [
        (95.3, 5.6), (97.5, 5.2), (100.5, 2), (104.5, -1.5), (106, -3),
        (105.8, -5.8), (104.5, -5.9), (102, -4), (100, -1), (98.5, 1.7)],
    "java": [
        (105.2, -6.8), (106, -5.9), (108.5, -6.3), (111, -6.5), (112.7, -6.9),
        (114.5, -7.8), (114.4, -8.6), (111, -8.2), (108, -7.8), (106, -7.4)],
    "borneo": [
        (109, 1.5), (109.6, 2), (111.3, 2.3), (113.5, 3.3), (115.5, 5),
        (117, 7), (119, 5.2), (118, 4.3), (117.7, 1), (118.9, 0.9),
        (117.5, -0.5), (116.5, -2), (116, -3.9), (114.5, -3.5), (111.5, -3),
        (110.2, -2.9), (109.7, -0.5)],
    "sulawesi": [
        (119, -5.5), (119.6, -3.5), (118.8, -2.8), (119.8, 0.5), (120.5, 1),
        (124.5, 1.3), (125, 1.5), (124, 0.5), (121, 0.5), (121.5, -1),
        (123.3, -0.9), (122, -1.8), (122.3, -4.5), (121.3, -4.9),
        (120.9, -2.8), (120.4, -5.5)],
    "new_guinea": [
        (131, -1.3), (132.3, -0.4), (135, -3.3), (137.8, -1.5), (141, -2.6),
        (145.8, -5.3), (147.5, -6), (147.9, -8), (150, -10.3), (148, -10.2),
        (146, -8), (143.5, -9), (141.2, -9.1), (139, -8.2), (138, -7.5),
        (138.5, -6.5), (137.5, -5), (135, -4.3), (133, -4), (132, -2.8)],
    "australia": [
        (114, -22), (113.5, -24.5), (114, -26.5), (115, -30), (115, -33.5),
        (116, -35), (118, -35), (120, -33.9), (123.5, -33.9), (126, -32.3),
        (129, -31.6), (131, -31.5), (134, -32.8), (135.7, -34.9),
        (137.5, -33), (137.9, -35.5), (139.5, -35.8), (140.8, -38),
        (143.5, -38.8), (146.5, -39), (148, -37.8), (150, -37.5),
        (150.8, -34.5), (152.5, -32), (153.5, -28.5), (153, -25),
        (151, -23.3), (149.5, -22), (146.5, -19), (145.5, -16),
        (145.3, -14.8), (143.5, -14), (142.5, -10.7), (141.5, -13),
        (141.5, -15.5), (140.5, -17.5), (139, -17.3), (136.7, -15.9),
        (135.5, -15), (136.5, -13.5), (136.7, -12.2), (133, -11.3),
        (130.5, -11.5), (130, -13), (129.5, -14.9), (127.5, -14),
        (125.5, -14.5), (124, -16.3), (122.3, -17.5), (121, -19.5),
        (118, -20.3), (116, -20.8)],
    "tasmania": [
        (144.6, -40.7), (148.3, -40.9), (148, -43), (146.9, -43.6),
        (145.2, -42.3)],
    "nz_north": [
        (172.7, -34.4), (174.5, -36.5), (175.5, -37), (178.5, -37.7),
        (177.5, -39.2), (176.5, -40.3), (175.2, -41.6), (174.6, -41.3),
        (174.8, -39.8), (173.8, -39.2), (174.5, -38), (173.5, -35.5)],
    "nz_south": [
        (172.7, -40.5), (174.3, -41.7), (173.2, -43), (172.8, -43.8),
        (171.2, -44.5), (170.6, -45.9), (168.3, -46.6), (166.5, -46),
        (167, -45), (168.3, -44), (170.7, -42.8), (172, -41.5)],
    "antarctica": [
        (-180, -78), (-160, -77.5), (-150, -76.5), (-130, -74.5),
        (-110, -74), (-100, -73.5), (-85, -73.2), (-76, -71.5), (-68, -68.5),
        (-63, -65), (-57, -63.3), (-60, -65.5), (-62, -68.5), (-61, -72),
        (-60, -74.5), (-45, -78), (-35, -78), (-28, -76), (-20, -73.5),
        (-10, -71.5), (0, -70.3), (15, -70), (30, -69.5), (40, -68.5),
        (50, -67), (60, -67.3), (70, -68.5), (75, -69.5), (80, -67.5),
        (90, -66.5), (100, -66), (110, -66), (120, -66.7), (130, -66.2),
        (140, -66.7), (150, -68.5), (160, -70.5), (166, -72.5), (170, -74),
        (167, -77.5), (180, -78), (180, -90), (-180, -90)],
}

SEAS = {
    "black_sea": [
        (27.8, 42.2), (28, 43.5), (28.8, 44.5), (30.5, 46.5), (32, 46.5),
        (33.5, 45.7), (33, 45), (33.5, 44.5), (35.5, 45), (36.5, 45.2),
        (38.5, 44.3), (41.5, 41.6), (39, 41), (35, 42), (32, 41.8),
        (29, 41.2)],
    "caspian": [
        (47, 44.5), (47.5, 45.6), (49, 46.5), (51.5, 47), (53, 46.8),
        (53, 45), (51, 44.5), (52.5, 42), (53, 40.5), (54, 38), (53.5, 37),
        (51, 36.8), (49, 37.5), (49.5, 40.3), (48, 42)],
}


def mollweide(lon, lat, cx, cy, a, b):
    phi = math.radians(lat)
    lam = math.radians(lon)
    if abs(lat) >= 90:
        theta = math.copysign(math.pi / 2, lat)
    else:
        theta = phi
        for _ in range(50):
            f = 2 * theta + math.sin(2 * theta) - math.pi * math.sin(phi)
            d = 2 + 2 * math.cos(2 * theta)
            if d == 0:
                break
            step = f / d
            theta -= step
            if abs(step) < 1e-10:
                break
    x = cx + a * (lam / math.pi) * math.cos(theta)
    y = cy - b * math.sin(theta)
    return x, y


def smooth_path(points):
    """A closed outline through the midpoints of the edges, each corner a
    quadratic curve's control point: rounded coasts from a few points."""
    m = len(points)
    mids = [((points[i][0] + points[(i + 1) % m][0]) / 2.0,
             (points[i][1] + points[(i + 1) % m][1]) / 2.0) for i in range(m)]
    d = ["M%s %s" % (n(mids[-1][0]), n(mids[-1][1]))]
    for i in range(m):
        c = points[i]
        e = mids[i]
        d.append("Q%s %s %s %s" % (n(c[0]), n(c[1]), n(e[0]), n(e[1])))
    return "".join(d) + "Z"


def worldmap():
    W, H = 486, 335
    cx, cy, a, b = W / 2.0, H / 2.0, 233.0, 152.0
    defs = [
        lingrad("deep", [("0", "#0d2f63"), ("0.5", "#1b4f8f"), ("1", "#0d2f63")]),
        radgrad("sea", [("0", "#8cc4ee"), ("0.6", "#5b9fd9"), ("1", "#2d6fb6")],
                0.5, 0.5, 0.5),
        lingrad("land", [("0", "#8fce6a"), ("0.5", "#5faf45"), ("1", "#7cc25c")]),
        radgrad("ice", [("0", "#f4fbf4"), ("1", "#d7ecd9")]),
    ]
    body = [rect(0, 0, W, H, "url(#deep)")]
    # a faint rim of light around the globe
    body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#9fd0f5" '
                'fill-opacity="0.35"/>' % (n(cx), n(cy), n(a + 4), n(b + 4)))
    body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#sea)"/>'
                % (n(cx), n(cy), n(a), n(b)))
    # land
    for name, pts_ in LAND.items():
        proj = [mollweide(lo, la, cx, cy, a, b) for lo, la in pts_]
        fill = "url(#land)"
        stroke = "#2f6e25"
        if name == "greenland":
            fill = "#b9dfa8"
        if name == "antarctica":
            fill = "#e6f2e4"
            stroke = "#8fb59a"
            d = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in proj) + "Z"
        else:
            d = smooth_path(proj)
        body.append('<path d="%s" fill="%s" stroke="%s" stroke-width="0.8" '
                    'stroke-linejoin="round"/>' % (d, fill, stroke))
    for name, pts_ in SEAS.items():
        proj = [mollweide(lo, la, cx, cy, a, b) for lo, la in pts_]
        body.append('<path d="%s" fill="#6fb0e3" stroke="#2f6e25" '
                    'stroke-width="0.6"/>' % smooth_path(proj))
    # graticule: meridians every 30 degrees are ellipses, parallels lines
    g = ['<g fill="none" stroke="#ffffff" stroke-opacity="0.45" '
         'stroke-width="0.8">']
    for lon in (30, 60, 90, 120, 150):
        g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (
            n(cx), n(cy), n(a * lon / 180.0), n(b)))
    g.append('<path d="M%s %sV%s"/>' % (n(cx), n(cy - b), n(cy + b)))
    for lat in (-60, -30, 0, 30, 60):
        x0, y0 = mollweide(-180, lat, cx, cy, a, b)
        x1, _ = mollweide(180, lat, cx, cy, a, b)
        g.append('<path d="M%s %sH%s"/>' % (n(x0), n(y0), n(x1)))
    g.append("</g>")
    body.append("".join(g))
    # equator a little stronger, and the rim of the globe
    x0, y0 = mollweide(-180, 0, cx, cy, a, b)
    body.append('<path d="M%s %sH%s" stroke="#fff4c0" stroke-opacity="0.6" '
                'stroke-width="1"/>' % (n(x0), n(y0), n(W - x0)))
    body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" '
                'stroke="#0a2450" stroke-width="1.5"/>' % (n(cx), n(cy), n(a), n(b)))
    return svg(W, H, defs, body)


def book():
    """The program icon: an open book with a pen. Bold and few colours, so it
    reads at 16 pixels."""
    W = H = 48
    defs = [
        lingrad("cover", [("0", "#2a57a8"), ("1", "#163a7a")]),
        lingrad("pageL", [("0", "#ffffff"), ("1", "#e8e2cf")], 1, 0, 0, 0),
        lingrad("pageR", [("0", "#ffffff"), ("1", "#e8e2cf")], 0, 0, 1, 0),
    ]
    body = []
    # cover behind the pages
    body.append('<path d="M2 14 L24 18 L46 14 L46 41 L24 45 L2 41Z" '
                'fill="url(#cover)" stroke="#0b1f45" stroke-width="1.5" '
                'stroke-linejoin="round"/>')
    # pages, curving down to the spine
    body.append('<path d="M5 10 Q15 7 24 13 L24 41 Q15 36 5 38Z" '
                'fill="url(#pageL)" stroke="#3d3426" stroke-width="1.5" '
                'stroke-linejoin="round"/>')
    body.append('<path d="M43 10 Q33 7 24 13 L24 41 Q33 36 43 38Z" '
                'fill="url(#pageR)" stroke="#3d3426" stroke-width="1.5" '
                'stroke-linejoin="round"/>')
    # lines of text on the left page
    body.append('<path d="M8.5 16 Q14 14 20.5 17 M8.5 21 Q14 19 20.5 22 '
                'M8.5 26 Q14 24 20.5 27 M8.5 31 Q14 29 20.5 32" '
                'stroke="#7a8aa8" stroke-width="2" fill="none" '
                'stroke-linecap="round"/>')
    body.append('<path d="M27.5 17 Q33 14 39.5 16 M27.5 22 Q31 20.5 33 20.5" '
                'stroke="#7a8aa8" stroke-width="2" fill="none" '
                'stroke-linecap="round"/>')
    # the pen across the right page, nib at lower left
    body.append('<g transform="translate(33,27) rotate(-48)">'
                # body
                '<rect x="-3" y="-17" width="6" height="20" rx="1.2" '
                'fill="#c8201c" stroke="#4a0c0a" stroke-width="1.2"/>'
                # clip band
                '<rect x="-3" y="-5" width="6" height="2.5" fill="#f0c419" '
                'stroke="#4a0c0a" stroke-width="0.8"/>'
                # nib
                '<path d="M-3 3 L0 10 L3 3Z" fill="#f0c419" '
                'stroke="#4a0c0a" stroke-width="1" stroke-linejoin="round"/>'
                '</g>')
    return svg(W, H, defs, body)


def toolbar():
    W, H = 614, 64
    rng = random.Random(21)
    defs = green_defs("#f1f9e6", "#e2f0d1", "#d3e6bf")
    body = [green_paper(rng, 0, 0, W, H, density=1.2)]
    # a light line along the top edge
    body.append('<path d="M0 0.5H614" stroke="#ffffff" stroke-opacity="0.8"/>')
    return svg(W, H, defs, body)


def button():
    W, H = 89, 91
    rng = random.Random(31)
    defs = green_defs("#f5fbec", "#e9f4dc", "#deedcb")
    body = [green_paper(rng, 0, 0, W, H, density=1.4)]
    return svg(W, H, defs, body)


def ground():
    W, H = 616, 460
    rng = random.Random(41)
    defs = list(GREEN_DEFS)
    body = [rect(0, 0, W, H, "#a9c98f")]
    body.append(green_paper(rng, 6, 6, W - 12, H - 12, density=0.9))
    # darker bevelled edge: an outer raised band, then a sunken line inside
    body.append(bevel(0, 0, W, H, 3, "#c7e0b0", "#4f7a3a"))
    body.append(rect(3, 3, W - 6, 3, "#7fa566"))
    body.append(rect(3, H - 6, W - 6, 3, "#7fa566"))
    body.append(rect(3, 3, 3, H - 6, "#7fa566"))
    body.append(rect(W - 6, 3, 3, H - 6, "#7fa566"))
    body.append(bevel(6, 6, W - 12, H - 12, 2, "#5d8a47", "#f4faec"))
    return svg(W, H, defs, body)


def search():
    """Papers under a magnifying glass, in flat colours."""
    body = []
    # the back sheet and the front sheet
    body.append('<path d="M3.5 2.5H16.5L20.5 6.5V23.5H3.5Z" fill="#c0c0c0" '
                'stroke="#000" stroke-width="1"/>')
    body.append('<path d="M7.5 6.5H20.5L24.5 10.5V28.5H7.5Z" fill="#fff" '
                'stroke="#000" stroke-width="1"/>')
    body.append('<path d="M20.5 6.5V10.5H24.5" fill="none" stroke="#000"/>')
    body.append('<path d="M10 13H19M10 16H22M10 19H15M10 22H21M10 25H19" '
                'stroke="#000080" stroke-width="1"/>')
    # the glass
    body.append('<path d="M21.5 21.5L29 29" stroke="#000" stroke-width="4.5" '
                'stroke-linecap="round"/>')
    body.append('<path d="M21.5 21.5L29 29" stroke="#808000" stroke-width="2.5" '
                'stroke-linecap="round"/>')
    body.append('<circle cx="17" cy="17" r="7" fill="#00ffff" '
                'fill-opacity="0.55" stroke="#000" stroke-width="1.2"/>')
    body.append('<circle cx="17" cy="17" r="6" fill="none" stroke="#808080" '
                'stroke-width="1.4"/>')
    body.append('<path d="M13.5 15 A4 4 0 0 1 16 12.6" fill="none" '
                'stroke="#fff" stroke-width="1.5" stroke-linecap="round"/>')
    return svg(32, 32, [], body)


def lamp():
    """A desk lamp shining on a sprout."""
    defs = [
        lingrad("beam", [("0", "#fff36b", "0.95"), ("1", "#fff36b", "0.15")],
                0, 0, 0.6, 1),
        lingrad("shade", [("0", "#2e9b45"), ("1", "#13602a")], 0, 0, 1, 1),
    ]
    body = []
    # light falling from the shade on to the sprout
    body.append('<path d="M11 11 L15.5 8 L30 26 L17 30Z" fill="url(#beam)"/>')
    # base and arm
    body.append('<rect x="1.5" y="27" width="10" height="3.5" rx="1" '
                'fill="#404040" stroke="#000" stroke-width="0.8"/>')
    body.append('<path d="M6.5 27 L4 16 L9 6" fill="none" stroke="#000" '
                'stroke-width="2.8" stroke-linejoin="round" '
                'stroke-linecap="round"/>')
    body.append('<path d="M6.5 27 L4 16 L9 6" fill="none" stroke="#909090" '
                'stroke-width="1.4" stroke-linejoin="round" '
                'stroke-linecap="round"/>')
    body.append('<circle cx="4" cy="16" r="1.6" fill="#000"/>')
    # the shade, opening down to the right
    body.append('<path d="M6.5 7.5 L12 1.5 L18.5 7.5 L11 12.5Z" '
                'fill="url(#shade)" stroke="#000" stroke-width="1" '
                'stroke-linejoin="round"/>')
    body.append('<path d="M11 12.5 L18.5 7.5" stroke="#fff36b" '
                'stroke-width="1.6"/>')
    # soil and the sprout
    body.append('<path d="M16 29.5 Q23 26 30.5 29.5 V31 H16Z" fill="#7a4a1c" '
                'stroke="#3d2208" stroke-width="0.8"/>')
    body.append('<path d="M23 28 Q23.2 23 22.5 20" fill="none" '
                'stroke="#1e7a1e" stroke-width="1.5" stroke-linecap="round"/>')
    body.append('<path d="M22.6 21.5 Q17.5 21.5 17 17.5 Q21.5 17 22.6 21.5Z" '
                'fill="#3cb83c" stroke="#145c14" stroke-width="0.8"/>')
    body.append('<path d="M23 22.5 Q24.5 17.5 29 17.5 Q28.5 22 23 22.5Z" '
                'fill="#5fd35f" stroke="#145c14" stroke-width="0.8"/>')
    return svg(32, 32, defs, body)


def info():
    """A white i on a blue disc."""
    defs = [radgrad("disc", [("0", "#6aa8ff"), ("0.7", "#1f5fd0"),
                             ("1", "#123f95")], 0.5, 0.5, 0.5, 0.38, 0.3)]
    body = ['<circle cx="16" cy="16" r="14.5" fill="url(#disc)" '
            'stroke="#0b2a6a" stroke-width="1.2"/>',
            '<circle cx="16" cy="8.6" r="2.6" fill="#fff"/>',
            '<path d="M12.5 13 H18 V22.5 H20 V25.5 H12 V22.5 H14 V16 H12.5Z" '
            'fill="#fff"/>']
    return svg(32, 32, defs, body)


def kerko():
    W, H = 270, 90
    rng = random.Random(51)
    defs = list(GREEN_DEFS) + [
        lingrad("band", [("0", "#c6d6bb"), ("1", "#b3c7a6")]),
    ]
    body = [green_paper(rng, 0, 0, W, H, density=1.1)]
    # the greyer band behind the text box
    body.append(rect(3, 4, W - 6, 32, "url(#band)"))
    body.append('<path d="M3 4.5H267" stroke="#8aa27a"/>'
                '<path d="M3 35.5H267" stroke="#f6fbef"/>')
    body.append(bevel(0, 0, W, H, 3, "#b4d39c", "#3f6a2d"))
    body.append('<rect x="3.5" y="3.5" width="%d" height="%d" fill="none" '
                'stroke="#6d9656"/>' % (W - 7, H - 7))
    return svg(W, H, defs, body)


def document_emblem(x, y):
    """A small sheet with a folded corner and lines, about 33 x 40."""
    return ('<g transform="translate(%s,%s)">'
            '<path d="M3.5 4.5H21.5L29.5 12.5V39.5H3.5Z" fill="#000" '
            'fill-opacity="0.18"/>'
            '<path d="M1.5 1.5H19.5L27.5 9.5V36.5H1.5Z" fill="#fffef6" '
            'stroke="#3d5a2e" stroke-width="1"/>'
            '<path d="M19.5 1.5V9.5H27.5" fill="#dce8cf" stroke="#3d5a2e" '
            'stroke-width="1" stroke-linejoin="round"/>'
            '<path d="M5 14H23M5 18H23M5 22H18M5 26H23M5 30H15" '
            'stroke="#6a8cbf" stroke-width="1.2"/>'
            '</g>' % (n(x), n(y)))


def tervakface():
    W, H = 462, 232
    rng = random.Random(61)
    defs = list(GREEN_DEFS)
    body = [green_paper(rng, 0, 0, W, H, density=1.0)]
    # framed border
    body.append(bevel(0, 0, W, H, 3, "#c9e2b3", "#456f33"))
    body.append(etched(5, 5, W - 10, H - 10, "#7fa566", "#f7fcf0"))
    # heading
    body.append(embossed(232, 32, "Pasuroni fjalorin me fjal\u00eb t\u00eb reja",
                         19, "#1f4a17", "#ffffff", weight="bold",
                         style="italic"))
    # frame behind the two boxes
    body.append(sunken(148, 44, 242, 60, "#d6e7c4", "#7fa566", "#f7fcf0"))
    # labels left of the boxes, right-aligned
    body.append(text(143, 67, "Anglisht:", 15, "#1f3a16", anchor="end",
                     weight="bold"))
    body.append(text(143, 91, "Shqip:", 15, "#1f3a16", anchor="end",
                     weight="bold"))
    body.append(document_emblem(397, 55))
    # frame behind the buttons and the data control
    body.append(sunken(50, 138, 366, 66, "#d6e7c4", "#7fa566", "#f7fcf0"))
    return svg(W, H, defs, body)


def tervakicon():
    """An orange ball in a diamond frame."""
    defs = [
        radgrad("ball", [("0", "#fff1c2"), ("0.3", "#ffb03a"),
                         ("0.85", "#e06a00"), ("1", "#a84800")],
                0.5, 0.5, 0.5, 0.35, 0.3),
        lingrad("frame", [("0", "#3d6fd1"), ("1", "#143a87")], 0, 0, 1, 1),
    ]
    body = ['<path d="M16 0.8 L31.2 16 L16 31.2 L0.8 16Z" fill="url(#frame)" '
            'stroke="#0a1f4d" stroke-width="1" stroke-linejoin="round"/>',
            '<path d="M16 5.5 L26.5 16 L16 26.5 L5.5 16Z" fill="#e9f1ff" '
            'stroke="#0a1f4d" stroke-width="0.8" stroke-linejoin="round"/>',
            '<circle cx="16" cy="16" r="7.2" fill="url(#ball)" '
            'stroke="#7a3400" stroke-width="0.8"/>']
    return svg(32, 32, defs, body)


def hand():
    """A hand writing on a sheet."""
    defs = [lingrad("skin", [("0", "#ffd9b3"), ("1", "#e9a872")], 0, 0, 1, 1)]
    body = []
    # the sheet, a little turned
    body.append('<path d="M2 8 L20 4.5 L25 29 L7 31.5Z" fill="#ffffff" '
                'stroke="#404040" stroke-width="1" stroke-linejoin="round"/>')
    body.append('<path d="M5.5 12 L17 9.8 M6.3 16 L17.8 13.8 M7.1 20 L13 18.8" '
                'stroke="#2050b0" stroke-width="1.1" stroke-linecap="round"/>')
    # the line being written
    body.append('<path d="M7.9 24 Q9.5 22 10.5 23.5 T13 22.8" fill="none" '
                'stroke="#2050b0" stroke-width="1.1" stroke-linecap="round"/>')
    # the pen
    body.append('<path d="M13.2 22.6 L27 8.5" stroke="#000" stroke-width="3.4" '
                'stroke-linecap="round"/>')
    body.append('<path d="M14 21.8 L27 8.5" stroke="#d02020" '
                'stroke-width="1.8" stroke-linecap="round"/>')
    body.append('<path d="M13 22.8 L14.8 21" stroke="#e0b000" '
                'stroke-width="1.6"/>')
    # the hand holding it: palm, fingers round the pen, thumb, cuff
    body.append('<path d="M17 20.5 Q15.5 17.5 18.5 15.5 Q21 13.5 24 15 '
                'L30 18.5 L29.5 27 Q24 27.5 20.5 24.5 Q17.5 23.5 17 20.5Z" '
                'fill="url(#skin)" stroke="#8a4a1a" stroke-width="0.9" '
                'stroke-linejoin="round"/>')
    body.append('<path d="M17.3 20.3 Q19.5 20 21.5 21.5 M18.8 23.4 Q21 23 22.5 24.6" '
                'fill="none" stroke="#8a4a1a" stroke-width="0.8" '
                'stroke-linecap="round"/>')
    body.append('<path d="M20.3 15.8 Q20 12.8 22.5 12.5 Q24.5 12.8 24.5 15.5Z" '
                'fill="url(#skin)" stroke="#8a4a1a" stroke-width="0.9"/>')
    body.append('<path d="M28.5 17.5 L31.5 18.5 L31.5 28.5 L28 28Z" '
                'fill="#3050a0" stroke="#102050" stroke-width="0.8"/>')
    return svg(32, 32, defs, body)


def banner():
    W, H = 799, 134
    rng = random.Random(71)
    defs = list(GREEN_DEFS)
    body = [green_paper(rng, 0, 0, W, H, density=0.8)]
    body.append(bevel(0, 0, W, H, 4, "#c9e2b3", "#456f33"))
    body.append(etched(7, 7, W - 14, H - 14, "#7fa566", "#f7fcf0"))
    return svg(W, H, defs, body)


def aboutface():
    W, H = 368, 344
    rng = random.Random(81)
    defs = list(GREEN_DEFS)
    body = [green_paper(rng, 0, 0, W, H, density=1.0)]
    body.append(bevel(0, 0, W, H, 3, "#c9e2b3", "#456f33"))
    body.append(etched(6, 6, W - 12, H - 12, "#7fa566", "#f7fcf0"))
    cx = W / 2.0
    body.append(embossed(cx, 60, "TERVAK", 46, "#8e1b14", "#5a3a14",
                         light="#ffffff", weight="bold", family=SERIF))
    body.append(text(cx, 82, "Fjalor Anglisht - Shqip, Shqip - Anglisht", 13.5,
                     "#1f3a16", weight="bold"))
    # the version sits left of the icon square (x 216..248, y 88..120)
    body.append(text(206, 110, "Versioni 1.0", 16, "#1f3a16", anchor="end"))
    body.append('<path d="M60 136H308" stroke="#7fa566"/>'
                '<path d="M60 137H308" stroke="#f7fcf0"/>')
    body.append(text(cx, 163, "Metoda pa m\u00ebsues p\u00ebr m\u00ebsimin "
                     "e Anglishtes", 13.5, "#1f4a17", style="italic"))
    # the two flags
    body.append(union_flag(cx - 70, 190, 64, 32))
    body.append(albanian_flag(cx + 12, 190, 45, 32))
    body.append(text(cx, 276, "Ekipi i projektit Tervak, 2026", 12,
                     "#33502a"))
    return svg(W, H, defs, body)


PICTURES = [
    ("splash", splash),
    ("worldmap", worldmap),
    ("book", book),
    ("toolbar", toolbar),
    ("button", button),
    ("ground", ground),
    ("search", search),
    ("lamp", lamp),
    ("info", info),
    ("kerko", kerko),
    ("tervakface", tervakface),
    ("tervakicon", tervakicon),
    ("hand", hand),
    ("banner", banner),
    ("aboutface", aboutface),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in PICTURES:
        path = os.path.join(OUT, name + ".svg")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(make())


if __name__ == "__main__":
    main()

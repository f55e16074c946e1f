# Draws the program's globe icon and writes it as resources/MAINICON.ico (and, on request, a PNG).
"""Usage: python3 tools/make-icon.py [--ico PATH] [--png PATH]
       python3 tools/make-icon.py --from-ico resources/MAINICON.ico --png PATH

With no arguments it rewrites resources/MAINICON.ico. The drawing uses no randomness, so a rerun
reproduces the icon that is kept in the repository. The Linux build takes its PNG from the kept
icon (--from-ico), which is quick and gives the very pixels that the Windows program shows.
"""

import argparse
import math
import pathlib
import struct
import zlib

SIZE = 48
SUPERSAMPLE = 6  # samples per pixel side: enough for a smooth rim and coastlines
CENTRE = SIZE / 2.0
RADIUS = 22.6

# The view: Africa and Europe facing the viewer, the north pole tilted slightly towards them.
VIEW_LONGITUDE = math.radians(16.0)
VIEW_TILT = math.radians(16.0)

# Light from the upper left and a little in front, the usual direction for desktop icons.
_light = (-0.55, 0.62, 0.56)
_norm = math.sqrt(sum(c * c for c in _light))
LIGHT = tuple(c / _norm for c in _light)

DEEP_SEA = (22, 82, 184)
SHALLOW_SEA = (70, 164, 232)
LOWLAND = (86, 182, 66)
HIGHLAND = (44, 134, 50)
ATMOSPHERE = (168, 214, 255)
RIM = (10, 36, 92)

# Land masses as soft blobs on the sphere: (longitude, latitude, east-west radius,
# north-south radius, weight), angles in degrees; a negative weight carves out a sea. Rough
# outlines of the continents that the view shows; the noise below frays their coasts.
CONTINENTS = [
    # Africa: a broad north, the horn, and a tapering south.
    (8, 14, 26, 13, 1.0),
    (24, 4, 17, 16, 1.0),
    (44, 8, 6, 5, 0.6),
    (24, -16, 12, 13, 1.0),
    (26, -28, 7, 7, 0.8),
    (47, -19, 3, 7, 0.7),  # Madagascar
    # Europe.
    (2, 46, 9, 7, 0.85),
    (18, 51, 14, 7, 0.9),
    (-4, 40, 6, 4, 0.8),
    (13, 42, 3, 6, 0.6),
    (22, 40, 4, 3, 0.6),
    (15, 63, 6, 8, 0.85),
    (-2, 54, 3, 4, 0.7),  # Britain
    # Asia.
    (47, 23, 11, 9, 1.0),  # Arabia
    (37, 22, 1.6, 6, -0.5),  # the Red Sea and the Gulf cut it out
    (52, 27, 3, 1.6, -0.4),
    (60, 54, 30, 12, 1.0),
    (70, 38, 16, 9, 0.9),
    (78, 20, 7, 9, 0.9),  # India
    (100, 45, 26, 14, 1.0),
    # The Americas, on the far left.
    (-58, -12, 16, 18, 1.0),
    (-66, 6, 10, 7, 0.9),
    (-68, -34, 6, 12, 0.8),
    (-95, 40, 22, 14, 1.0),
    (-42, 72, 14, 8, 0.9),  # Greenland
]


def _hash3(x, y, z):
    """A repeatable pseudo-random value in [0, 1) for an integer lattice point."""
    h = (x * 374761393 + y * 668265263 + z * 1274126177) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def _smooth(t):
    return t * t * (3.0 - 2.0 * t)


def value_noise(x, y, z):
    """Trilinear value noise in [0, 1); sampled in 3-D so that the globe has no seam."""
    ix, iy, iz = math.floor(x), math.floor(y), math.floor(z)
    fx, fy, fz = _smooth(x - ix), _smooth(y - iy), _smooth(z - iz)
    total = 0.0
    for dz in (0, 1):
        wz = fz if dz else 1.0 - fz
        for dy in (0, 1):
            wy = fy if dy else 1.0 - fy
            for dx in (0, 1):
                wx = fx if dx else 1.0 - fx
                total += wx * wy * wz * _hash3(ix + dx, iy + dy, iz + dz)
    return total


def fractal_noise(p, octaves=3):
    """Centred fractal noise, roughly in [-0.5, 0.5]."""
    total, amplitude, frequency, norm = 0.0, 1.0, 3.0, 0.0
    for _ in range(octaves):
        total += amplitude * (
            value_noise(p[0] * frequency, p[1] * frequency, p[2] * frequency) - 0.5
        )
        norm += amplitude
        amplitude *= 0.5
        frequency *= 2.1
    return total / norm


def _to_unit(longitude, latitude):
    cl = math.cos(latitude)
    return (cl * math.sin(longitude), math.sin(latitude), cl * math.cos(longitude))


def _blob(lon, lat, rx, ry, weight):
    lon, lat, rx, ry = (math.radians(a) for a in (lon, lat, rx, ry))
    return (_to_unit(lon, lat), lon, lat, rx, ry, weight)


_BLOBS = [_blob(*c) for c in CONTINENTS]


def land_field(longitude, latitude, point):
    """How much land is at a point: above 0.5 is land, with a soft rise across the coast."""
    field = 0.0
    for centre, lon, lat, rx, ry, weight in _BLOBS:
        if point[0] * centre[0] + point[1] * centre[1] + point[2] * centre[2] < 0.2:
            continue  # far side of the globe from this blob
        d_lon = (longitude - lon + math.pi) % (2.0 * math.pi) - math.pi
        east = d_lon * math.cos(latitude) / rx
        north = (latitude - lat) / ry
        field += weight * math.exp(-(east * east + north * north))
    return field + 0.55 * fractal_noise(point)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(t):
    return 0.0 if t < 0.0 else 1.0 if t > 1.0 else t


def smoothstep(edge0, edge1, t):
    return _smooth(clamp01((t - edge0) / (edge1 - edge0)))


def surface_colour(nx, ny, nz):
    """The colour of the globe at a visible point of the unit sphere (view space, y up)."""
    # From view space to the globe's own frame: undo the tilt, then the turn.
    cos_t, sin_t = math.cos(VIEW_TILT), math.sin(VIEW_TILT)
    gy = ny * cos_t + nz * sin_t
    gz = -ny * sin_t + nz * cos_t
    latitude = math.asin(max(-1.0, min(1.0, gy)))
    longitude = math.atan2(nx, gz) + VIEW_LONGITUDE
    point = _to_unit(longitude, latitude)

    field = land_field(longitude, latitude, point)
    land = smoothstep(0.47, 0.53, field)
    sea = mix(DEEP_SEA, SHALLOW_SEA, smoothstep(0.2, 0.5, field))
    # Relief reads the noise along other axes, so that it does not follow the coastlines.
    relief = clamp01(0.5 + 1.6 * fractal_noise((point[2] * 2, point[0] * 2, point[1] * 2), 2))
    ground = mix(LOWLAND, HIGHLAND, relief)
    base = mix(sea, ground, land)

    # A faint grid of meridians and parallels every 30 degrees.
    step = math.radians(30.0)
    to_meridian = abs((longitude / step + 0.5) % 1.0 - 0.5) * step * math.cos(latitude)
    to_parallel = abs((latitude / step + 0.5) % 1.0 - 0.5) * step
    line = 1.0 - smoothstep(0.008, 0.022, min(to_meridian, to_parallel))
    base = mix(base, (235, 245, 255), 0.16 * line)

    diffuse = max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
    colour = tuple(c * (0.42 + 0.72 * diffuse) for c in base)

    # A glint on the sea only: land is matte.
    reflect_z = 2.0 * diffuse * nz - LIGHT[2]
    glint = (1.0 - land) * 0.55 * max(0.0, reflect_z) ** 24
    colour = mix(colour, (255, 255, 255), glint)

    # Air seen edge-on brightens the rim; a thin dark line keeps the disc crisp on light
    # backgrounds.
    edge = 1.0 - nz
    colour = mix(colour, ATMOSPHERE, 0.55 * edge**3)
    radial = math.sqrt(nx * nx + ny * ny)
    colour = mix(colour, RIM, 0.7 * smoothstep(0.955, 1.0, radial))
    return colour


def render():
    """Rows of (r, g, b, a) tuples, top row first, with straight (not premultiplied) alpha."""
    rows = []
    n = SUPERSAMPLE
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(n):
                y = py + (sy + 0.5) / n
                for sx in range(n):
                    x = px + (sx + 0.5) / n
                    nx = (x - CENTRE) / RADIUS
                    ny = (CENTRE - y) / RADIUS
                    r2 = nx * nx + ny * ny
                    if r2 >= 1.0:
                        continue
                    colour = surface_colour(nx, ny, math.sqrt(1.0 - r2))
                    for i in range(3):
                        acc[i] += colour[i]
                    covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            rgb = tuple(max(0, min(255, round(c / covered))) for c in acc)
            row.append(rgb + (round(255 * covered / (n * n)),))
        rows.append(row)
    return rows


def ico_bytes(rows):
    """One 32-bpp BMP-in-ICO image: BGRA rows bottom-up, then the 1-bpp AND mask."""
    height = len(rows)
    width = len(rows[0])
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    # Windows without alpha-aware drawing falls back on the mask: set means transparent.
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack(
        "<IiiHHIIiiII",
        40,  # BITMAPINFOHEADER
        width,
        height * 2,  # an icon's height counts the colour image and the mask
        1,
        32,
        0,  # BI_RGB
        len(xor) + len(mask),
        0,
        0,
        0,
        0,
    )
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack(
        "<BBBBHHII",
        width if width < 256 else 0,
        height if height < 256 else 0,
        0,  # no palette
        0,
        1,  # planes
        32,  # bits per pixel
        len(image),
        len(directory) + 16,
    )
    return directory + entry + image


def ico_rows(data):
    """The pixels of an icon that ico_bytes wrote: one 32-bpp image, rows bottom-up."""
    count = struct.unpack_from("<HHH", data, 0)[2]
    if count != 1:
        raise ValueError("expected an icon with one image, found %d" % count)
    width, height, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", data, 6)
    width = width or 256
    height = height or 256
    header_size, _, _, _, header_bits = struct.unpack_from("<IiiHH", data, offset)
    if bits != 32 or header_bits != 32:
        raise ValueError("expected a 32-bpp icon image")
    pixels = offset + header_size
    rows = []
    for y in range(height):
        start = pixels + (height - 1 - y) * width * 4
        row = []
        for x in range(width):
            b, g, r, a = data[start + 4 * x : start + 4 * x + 4]
            row.append((r, g, b, a))
        rows.append(row)
    return rows


def zlib_stored(data):
    """A zlib stream of stored (uncompressed) blocks: its bytes depend on the data alone, not on
    the zlib version at hand, so the PNG is the same on every machine."""
    out = bytearray(b"\x78\x01")
    limit = 65535
    for start in range(0, max(len(data), 1), limit):
        block = data[start : start + limit]
        final = 1 if start + limit >= len(data) else 0
        out += struct.pack("<BHH", final, len(block), len(block) ^ 0xFFFF) + block
    out += struct.pack(">I", zlib.adler32(data))
    return bytes(out)


def png_bytes(rows):
    """An RGBA PNG of the same picture: the Linux program's icon, and a preview without Windows."""
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib_stored(bytes(raw)))
        + chunk(b"IEND", b"")
    )


def main():
    default_ico = pathlib.Path(__file__).resolve().parent.parent / "resources" / "MAINICON.ico"
    parser = argparse.ArgumentParser(description="Draws the program's globe icon.")
    parser.add_argument("--ico", type=pathlib.Path, default=default_ico, help="icon to write")
    parser.add_argument("--png", type=pathlib.Path, help="also write the picture as a PNG here")
    parser.add_argument(
        "--from-ico", type=pathlib.Path, help="take the pixels from this icon; write only the PNG"
    )
    args = parser.parse_args()

    if args.from_ico:
        if not args.png:
            parser.error("--from-ico needs --png")
        args.png.write_bytes(png_bytes(ico_rows(args.from_ico.read_bytes())))
        return
    rows = render()
    args.ico.write_bytes(ico_bytes(rows))
    if args.png:
        args.png.write_bytes(png_bytes(rows))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Takes the screenshots of docs/ from the real game, played with xdotool as a player would:
the selection dialog, boards in English and Russian, and a colour puzzle being solved.

    take_screenshots.py BUILD_BIN PUZZLES_DIR OUT_DIR [--aids]

(--aids takes only the play aids' screenshot.)

Run it under a display of its own:
    xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' docs/take_screenshots.py build/bin puzzles docs
(without -noreset the server resets whenever the last program leaves it, and a game started in
that moment cannot connect).
It needs xdotool and ImageMagick (import, convert). Settings go to a temporary folder.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

PITCH, ORIGIN = 15, 27
CODES = {'#': 0, '.': 1, 'R': 2, 'Y': 3, 'G': 4, 'B': 5}
PALETTE_INDEX = {0: 0, 3: 1, 2: 2, 4: 3, 5: 4}  # colour code -> palette label
PALETTE_TOPS = [43, 58, 76, 94, 112]            # swatch, then the open list


def run(*args, check=True):
    done = subprocess.run(args, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise RuntimeError('%s failed: %s' % (' '.join(args), done.stderr.strip()))
    return done.stdout


def picture(puzzles_dir, number):
    name = next(f for f in sorted(os.listdir(puzzles_dir)) if f.startswith('%03d-' % number))
    with open(os.path.join(puzzles_dir, name)) as f:
        lines = f.read().split('\n')
    rows = [l for l in lines[lines.index('') + 1:] if l.strip()]
    return [[CODES[ch] for ch in row] for row in rows]


class Game:
    def __init__(self, bin_dir, number=1, language=3, absolute=False, aids=False):
        self.config = tempfile.mkdtemp(prefix='vemora-xvfb-')
        os.makedirs(os.path.join(self.config, 'Vemora'))
        with open(os.path.join(self.config, 'Vemora', 'Vemora.conf'), 'w') as f:
            # The selection dialog starts at the stored number, so choosing needs no typing.
            f.write('[start]\nLengDialog=0\nleng=%d\nnumber%%20kros=%d\nx*y%%20Absolute=%s\n'
                    % (language, number, 'True' if absolute else 'False'))
            if aids:
                f.write('[play]\nmistakes=true\nfinished=true\n')
        env = dict(os.environ, XDG_CONFIG_HOME=self.config)
        self.log = open(os.path.join(self.config, 'log.txt'), 'w+')
        self.proc = subprocess.Popen([os.path.join(bin_dir, 'vemora')], env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.board_offset = None
        self.number = number

    def close(self):
        self.proc.kill()
        self.proc.wait()
        self.log.close()
        # The server reuses the ids of a client that left: wait until its windows are gone, so
        # the next game's search cannot find them.
        end = time.time() + 5
        while time.time() < end and run('xdotool', 'search', '--name', 'Vemora', check=False).split():
            time.sleep(0.1)
        shutil.rmtree(self.config, ignore_errors=True)

    def window(self, name, timeout=10):
        """The id of the shown window whose title is `name` exactly."""
        end = time.time() + timeout
        while time.time() < end:
            ids = run('xdotool', 'search', '--onlyvisible', '--name', '^%s$' % name, check=False).split()
            if ids:
                return ids[-1]
            time.sleep(0.1)
        shown = run('xdotool', 'search', '--name', '.', check=False).split()
        self.log.seek(0)
        raise RuntimeError('no window named %r (game %s; windows %s)\n%s' % (
            name, 'running' if self.proc.poll() is None else 'ended with %s' % self.proc.returncode,
            [run('xdotool', 'getwindowname', w, check=False).strip() for w in shown], self.log.read()))

    def shot(self, wid, path):
        run('import', '-window', wid, path)

    def pixel(self, png, x, y):
        out = run('convert', png, '-crop', '1x1+%d+%d' % (x, y), '-depth', '8', 'txt:-')
        rgb = out.split('\n')[1].split('(')[1].split(')')[0].split(',')
        return tuple(int(float(v)) for v in rgb[:3])

    def choose(self):
        """Confirms the number that the selection dialog shows with a click on its OK button;
        returns the board window."""
        board = 'Vemora №%d' % self.number
        for attempt in range(5):
            try:
                return self.window(board, timeout=0.5 if attempt == 0 else 3)
            except RuntimeError:
                pass
            # A window found while the game is still starting may be replaced a moment later:
            # look again until the click lands.
            try:
                dialog = self.window('Vemora')
                time.sleep(0.5)
                run('xdotool', 'mousemove', '--window', dialog, '51', '88')
                run('xdotool', 'click', '1')
            except RuntimeError:
                pass
        return self.window(board)

    def find_board(self, wid):
        """The board's top-left in the window: the grid's black corner lies at board (27, 27)."""
        path = os.path.join(self.config, 'find.png')
        self.shot(wid, path)
        for dy in range(0, 60):
            if self.pixel(path, ORIGIN, ORIGIN + dy) == (0, 0, 0) and \
                    self.pixel(path, ORIGIN + 5, ORIGIN + dy) == (0, 0, 0):
                self.board_offset = dy
                return
        raise RuntimeError('grid not found')

    def at(self, wid, x, y, button=1, keys=None):
        run('xdotool', 'mousemove', '--window', wid, str(x), str(y + self.board_offset))
        if keys:
            run('xdotool', 'keydown', keys)
        run('xdotool', 'click', str(button))
        if keys:
            run('xdotool', 'keyup', keys)

    def cell(self, wid, r, c, button=1, keys=None):
        self.at(wid, PITCH * c + 19, PITCH * r + 19, button, keys)

    def move_to_cell(self, wid, r, c):
        run('xdotool', 'mousemove', '--window', wid, str(PITCH * c + 19), str(PITCH * r + 19 + self.board_offset))

    def colour(self, wid, code):
        run('xdotool', 'mousemove', '--window', wid, '14', str(PALETTE_TOPS[0] + 9 + self.board_offset))
        time.sleep(0.1)
        self.at(wid, 14, PALETTE_TOPS[PALETTE_INDEX[code]] + 9)

    def paint_rows(self, wid, pic, rows, colour_puzzle):
        for r in rows:
            row = pic[r - 1]
            c = 1
            while c <= len(row):
                code, end = row[c - 1], c
                while end < len(row) and row[end] == code:
                    end += 1
                if code != 1:
                    if colour_puzzle:
                        self.colour(wid, code)
                    self.cell(wid, r, c)
                    if end > c:
                        self.cell(wid, r, end, keys='shift')
                c = end + 1


def screenshots(bin_dir, puzzles_dir, out):
    def board_shot(number, language, name):
        game = Game(bin_dir, number, language)
        try:
            wid = game.choose()
            time.sleep(1.5)
            colour_notice(game)
            game.shot(wid, os.path.join(out, name))
        finally:
            game.close()

    def colour_notice(game):
        ids = run('xdotool', 'search', '--onlyvisible', '--name', 'Цветная головоломка', check=False).split()
        for wid in ids:
            # A key sent to a window is not one typed: give the box the focus, then type.
            run('xdotool', 'windowfocus', '--sync', wid, check=False)
            run('xdotool', 'key', 'Return', check=False)
        time.sleep(0.3)

    game = Game(bin_dir)
    try:
        dialog = game.window('Vemora')
        time.sleep(0.5)
        game.shot(dialog, os.path.join(out, 'selection-dialog.png'))
    finally:
        game.close()
    board_shot(17, 3, 'board-bw-en.png')
    board_shot(17, 1, 'board-bw-ru.png')
    board_shot(24, 3, 'board-colour-en.png')
    board_shot(24, 1, 'board-colour-ru.png')
    # The first two puzzles carry the credit and the advertisement inside their grids.
    board_shot(1, 3, 'board-puzzle1-en.png')
    board_shot(1, 1, 'board-puzzle1-ru.png')
    board_shot(2, 3, 'board-puzzle2-en.png')
    board_shot(2, 1, 'board-puzzle2-ru.png')
    # Two-digit clues stand inside their boxes.
    board_shot(14, 3, 'board-two-digit-clues.png')

    # A colour puzzle half solved, the readouts following the pointer.
    pic = picture(puzzles_dir, 24)
    game = Game(bin_dir, 24, 3, absolute=True)
    try:
        wid = game.choose()
        time.sleep(1.5)
        colour_notice(game)
        game.find_board(wid)
        game.paint_rows(wid, pic, range(1, 12), True)
        game.cell(wid, 13, 3, button=3)
        game.move_to_cell(wid, 13, 9)
        time.sleep(0.5)
        game.shot(wid, os.path.join(out, 'board-playing.png'))
    finally:
        game.close()
    return aids_screenshots(bin_dir, puzzles_dir, out)


def aids_screenshots(bin_dir, puzzles_dir, out):
    """Play aids and keyboard play: finished rows greyed, an overfull row framed in red, the
    keyboard's cell cursor."""
    pic = picture(puzzles_dir, 17)
    game = Game(bin_dir, 17, 3, aids=True)
    try:
        wid = game.choose()
        time.sleep(1.5)
        game.find_board(wid)
        game.paint_rows(wid, pic, range(1, 6), False)
        # More ink than its clue: the row cannot fit any more.
        game.cell(wid, 8, 1)
        game.cell(wid, 8, len(pic[0]), keys='shift')
        run('xdotool', 'windowfocus', '--sync', wid, check=False)
        for key in ['Right'] * 4 + ['Down'] * 6 + ['Right'] * 3:
            run('xdotool', 'key', key)
        run('xdotool', 'mousemove', '--window', wid, '3', str(3 + game.board_offset))  # out of the way
        time.sleep(0.5)
        game.shot(wid, os.path.join(out, 'play-aids-en.png'))
    finally:
        game.close()
    return 0


if __name__ == '__main__':
    if len(sys.argv) == 5 and sys.argv[4] == '--aids':
        sys.exit(aids_screenshots(sys.argv[1], sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(screenshots(sys.argv[1], sys.argv[2], sys.argv[3]))

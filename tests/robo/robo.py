"""A robot user: the real program on a real (virtual) screen, driven as a person drives it.

It starts a screen (Xvfb), a session bus and the accessibility bus, installs a fresh Quorvane with
scripts/run under a private root and private ports (the cluster, the local server and the stand-ins a
user gets), and starts the program as scripts/run does, in pt_BR.UTF-8. A road then finds widgets by
the names a user reads (their accessible name and role), types with the keyboard, presses with the
mouse, and waits for windows and messages by name with a deadline, never a fixed sleep. Every step
leaves a screenshot under build/artefacts/robo/<road>/; a failing step prints itself, the accessible
tree and the screenshot's path.
"""
import argparse
import datetime
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import unicodedata


def hoje():
    """Today on the program's clock. The program keeps its company's state clock, not the machine's zone,
    and the robots' company is in a state three hours behind UTC (no daylight saving since 2019): from
    21:00 in Brasília the machine's day is already the next one."""
    return (datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(hours=3)).date()


# The longest a road takes on a loaded machine, with room to spare.
DURACAO_MAXIMA_DO_CAMINHO = datetime.timedelta(minutes=15)


def espera_um_dia_inteiro(duracao=DURACAO_MAXIMA_DO_CAMINHO):
    """A road reads the program's day in many steps (a note dated today, a period from today to today, a
    file named by the day) and holds one step's day to another's: run across midnight on the program's
    clock it would see two days, and a sale made before midnight would be missing from the export of
    the day after. A road started less than `duracao` before that midnight waits for the new day."""
    agora = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None) - datetime.timedelta(hours=3)
    falta = datetime.datetime.combine(agora.date() + datetime.timedelta(days=1), datetime.time()) - agora
    if falta < duracao:
        print("o caminho espera a meia-noite do relógio do programa (%d s): cada passo lê o mesmo dia" %
              falta.total_seconds(), flush=True)
        time.sleep(falta.total_seconds() + 2)


class Falha(Exception):
    """A step that did not do what a user expects; its message is the user's view of it."""


def _slug(texto):
    s = unicodedata.normalize("NFKD", texto).encode("ascii", "ignore").decode()
    return re.sub(r"[^A-Za-z0-9]+", "-", s).strip("-").lower()[:60] or "passo"


def _rotulo(texto):
    """A text as ImageMagick's label: writes it, not reading "%" as a format or "@" as a file."""
    return texto.replace("%", "%%").replace("\\", "\\\\").lstrip("@")


class Tela:
    """Xvfb, the session D-Bus and the AT-SPI bus, all private to one road."""

    def __init__(self, tamanho, pasta):
        self.tamanho = tamanho
        self.pasta = pasta
        self.processos = []
        self.env = {}

    def _log(self, nome):
        return open(os.path.join(self.pasta, nome + ".log"), "w")

    def inicia(self):
        # Xvfb chooses a free display itself and tells it on a pipe, so parallel roads never clash.
        leitura, escrita = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(escrita), "-screen", "0", self.tamanho + "x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(escrita,), stdout=self._log("xvfb"), stderr=subprocess.STDOUT)
        os.close(escrita)
        self.processos.append(xvfb)
        numero = b""
        prazo = time.monotonic() + 30
        while not numero.endswith(b"\n"):
            if time.monotonic() > prazo or xvfb.poll() is not None:
                raise Falha("o Xvfb não abriu a tela")
            pronto, _, _ = select.select([leitura], [], [], 0.5)
            if pronto:
                numero += os.read(leitura, 16)
        os.close(leitura)
        xdg = os.path.join(self.pasta, "xdg")
        os.makedirs(xdg, mode=0o700, exist_ok=True)
        self.env = {"DISPLAY": ":" + numero.decode().strip(), "XDG_RUNTIME_DIR": xdg}
        os.environ.update(self.env)
        saida = subprocess.run(["dbus-launch", "--sh-syntax"], capture_output=True, text=True, check=True).stdout
        for nome in ("DBUS_SESSION_BUS_ADDRESS", "DBUS_SESSION_BUS_PID"):
            m = re.search(nome + r"='?([^';\n]+)'?;", saida)
            if not m:
                raise Falha("o barramento da sessão não abriu: " + saida)
            self.env[nome] = m.group(1)
        os.environ.update(self.env)
        self.dbus_pid = int(self.env["DBUS_SESSION_BUS_PID"])
        self.processos.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                               stdout=self._log("atspi"), stderr=subprocess.STDOUT))
        prazo = time.monotonic() + 30
        while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.a11y.Bus.GetAddress"], capture_output=True).returncode != 0:
            if time.monotonic() > prazo:
                raise Falha("o barramento de acessibilidade não abriu")
            time.sleep(0.1)
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], capture_output=True)
        self.processos.append(subprocess.Popen(["/usr/libexec/at-spi2-registryd"], stdout=self._log("registryd"),
                                               stderr=subprocess.STDOUT))

    def para(self):
        for p in reversed(self.processos):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        if getattr(self, "dbus_pid", None):
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


class Instalacao:
    """A fresh install made by scripts/run under a private root and ports, and the program it starts."""

    def __init__(self, fonte, build, raiz, porta):
        self.fonte, self.build, self.raiz, self.porta = fonte, build, raiz, porta
        self.programa = None

    def env(self):
        # scripts/run gives the stand-ins the server's port + 1 to + 7 (the e-commerce platform) and + 9
        # (the postal codes), so the private cluster takes + 8 of the block.
        return {"QUORVANE_ROOT": self.raiz, "QUORVANE_BUILD": self.build, "QUORVANE_PORT": str(self.porta),
                "QUORVANE_PG_PORT": str(self.porta + 8), "QUORVANE_SKIP_BUILD": "1"}

    def inicia(self, tela_env):
        env = dict(os.environ)
        env.update(tela_env)
        env.update(self.env())
        # What a user's desktop gives the program: their language, a real screen, a screen reader on.
        env.update({"LANG": "pt_BR.UTF-8", "LC_ALL": "pt_BR.UTF-8", "QT_QPA_PLATFORM": "xcb",
                    "QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.log = os.path.join(os.path.dirname(self.raiz), "run.log")
        self.programa = subprocess.Popen([os.path.join(self.fonte, "scripts", "run")], env=env,
                                         stdout=open(self.log, "w"), stderr=subprocess.STDOUT,
                                         stdin=subprocess.DEVNULL, start_new_session=True)

    def senha_admin(self):
        with open(os.path.join(self.raiz, "Conf", "admin.senha")) as f:
            return f.read().strip()

    def para(self):
        if self.programa and self.programa.poll() is None:
            os.killpg(self.programa.pid, signal.SIGTERM)
            try:
                self.programa.wait(15)
            except subprocess.TimeoutExpired:
                os.killpg(self.programa.pid, signal.SIGKILL)
        env = dict(os.environ)
        env.update(self.env())
        subprocess.run([os.path.join(self.fonte, "scripts", "run"), "stop"], env=env, capture_output=True)


class Robo:
    """Finds widgets by name and role, presses, types and waits as a user does, and shoots every step."""

    def __init__(self, nome, tela, instalacao, artefatos):
        import pyatspi  # only once the buses of this road's screen are up
        self.a = pyatspi
        self.nome = nome
        self.tela = tela
        self.inst = instalacao
        self.pasta = os.path.join(artefatos, nome)
        shutil.rmtree(self.pasta, ignore_errors=True)
        os.makedirs(self.pasta)
        self.n = 0
        self.passo_atual = "início"
        self.ultima_foto = None
        self.buracos = set()

    # ---- the accessible tree -------------------------------------------------------------
    def _filhos(self, o):
        try:
            n = o.childCount
        except Exception:
            return []
        out = []
        for i in range(min(n, 2000)):
            try:
                c = o.getChildAtIndex(i)
            except Exception:
                continue
            if c is not None:
                out.append(c)
            else:
                # A child the program counts but cannot give: a widget the screen may show that no reader
                # of the tree finds. Told with a failure, it names the program's fault, not the road's.
                self.buracos.add("%s %r, filho %d de %d" % (self.papel(o), self.nome_de(o), i, n))
        return out

    def app(self):
        desk = self.a.Registry.getDesktop(0)
        for app in self._filhos(desk):
            try:
                if app.name.lower().startswith("quorvane"):
                    return app
            except Exception:
                pass
        return None

    # The roles of a top-level that is no window a user works in: the notice a box shows beside it of keys
    # it refused (it takes no keys and goes by itself).
    AVISOS = ("label", "tool tip")

    def janelas(self):
        """The program's top-level windows a user sees, newest last."""
        app = self.app()
        if app is None:
            return []
        return [j for j in self._filhos(app) if self.visivel(j) and self.papel(j) not in self.AVISOS]

    def avisos(self):
        """The texts of the notices beside boxes on the screen (keys a box refused, and why)."""
        app = self.app()
        if app is None:
            return []
        return [self.nome_de(j).strip() for j in self._filhos(app)
                if self.visivel(j) and self.papel(j) in self.AVISOS and self.nome_de(j).strip()]

    def estado(self, o, s):
        try:
            return o.getState().contains(s)
        except Exception:
            return False

    def visivel(self, o):
        return self.estado(o, self.a.STATE_SHOWING)

    def habilitado(self, o):
        return self.estado(o, self.a.STATE_ENABLED) and self.estado(o, self.a.STATE_SENSITIVE)

    def papel(self, o):
        try:
            return o.getRoleName()
        except Exception:
            return ""

    def nome_de(self, o):
        try:
            return o.name or ""
        except Exception:
            return ""

    def todos(self, raiz=None, papel=None, filtro=None, profundidade=60):
        """Every showing widget under raiz (or every window) of that role that passes filtro."""
        out = []
        pilha = [(j, 0) for j in (self.janelas() if raiz is None else [raiz])]
        while pilha:
            o, d = pilha.pop()
            if not self.visivel(o):
                continue
            if (papel is None or self.papel(o) == papel) and (filtro is None or filtro(o)):
                out.append(o)
            if d < profundidade:
                pilha.extend((c, d + 1) for c in reversed(self._filhos(o)))
        return out

    def _casa(self, o, nome):
        n = self.nome_de(o)
        return bool(nome.fullmatch(n)) if isinstance(nome, re.Pattern) else n == nome

    def acha(self, nome, papel=None, raiz=None):
        achados = self.todos(raiz, papel, lambda o: self._casa(o, nome))
        return achados[-1] if raiz is None and achados and papel in ("frame", "dialog", "alert") else \
            (achados[0] if achados else None)

    # The ribbon's "»" button of a window too narrow for all its commands: its description lists the
    # captions of the commands it folds away, "; " between them.
    DOBRA = "Mais comandos"

    def _casa_texto(self, texto, nome):
        return bool(nome.fullmatch(texto)) if isinstance(nome, re.Pattern) else texto == nome

    def dobra_de(self, nome, raiz=None):
        """The ribbon's "»" button on the screen whose folded commands hold one captioned so, or None."""
        def lista(o):
            if self.papel(o) not in ("push button", "toggle button") or self.nome_de(o) != self.DOBRA:
                return False
            try:
                descricao = o.description or ""
            except Exception:  # noqa: BLE001 - a button gone from the bus folds nothing
                return False
            return any(self._casa_texto(c, nome) for c in descricao.split("; "))
        achados = self.todos(raiz, filtro=lista)
        return achados[0] if achados else None

    def abre_dobra(self, nome, papel=None, raiz=None):
        """Drops the ribbon's fold that holds the command captioned so, as a user who does not see it
        in the strip presses "»"; False when no fold holds it (or the fold is open already). What is no
        command (a total the strip shows, folded with its group) is looked for in the window's fold."""
        if papel in (None, "push button", "toggle button"):
            dobra = self.dobra_de(nome, raiz)
        else:
            dobras = self.todos(raiz, filtro=lambda o: self.papel(o) == "push button" and self.nome_de(o) == self.DOBRA)
            dobra = dobras[0] if dobras else None
        if dobra is None:
            return False
        # Open already when the first command it lists shows (the fold's panel is on the screen).
        primeiro = (dobra.description or "").split("; ")[0]
        if self.acha(primeiro, None, raiz) is not None:
            return False
        self.clica(dobra)
        fim = time.monotonic() + 5
        while self.acha(primeiro, None, raiz) is None and time.monotonic() < fim:
            time.sleep(0.1)
        return True

    def revela(self, o):
        """A widget the robot holds that is not showing because the ribbon folded it: its fold is dropped."""
        if self.visivel(o) or not self.abre_dobra(self.nome_de(o), self.papel(o)):
            return
        fim = time.monotonic() + 5
        while not self.visivel(o) and time.monotonic() < fim:
            time.sleep(0.1)

    def espera(self, nome, papel=None, raiz=None, prazo=60, habilitado=False):
        """The widget named so, once it shows (and, if asked, is enabled), polled until the deadline.

        The accessibility library keeps the program's tree in a cache the program's events update; an
        event lost on a loaded machine left a button shown on the screen missing from it for good. Every
        few seconds of waiting the cache is dropped and the tree read again from the program."""
        fim = time.monotonic() + prazo
        releitura = time.monotonic() + 5
        # What is no command is looked for in the fold once: it may only be yet to show elsewhere.
        comando = papel in (None, "push button", "toggle button")
        olhou_na_dobra = False
        # A command the ribbon folded away is the one meant even where the page shows another of the same
        # caption (the ribbon's "Filtrar" and the quick search's): the ribbon comes first, as it is read.
        if comando and self.dobra_de(nome, raiz) is not None:
            vistos = self.todos(raiz, papel, lambda o: self._casa(o, nome))
            if self.abre_dobra(nome, papel, raiz):
                olhou_na_dobra = True
                limite = time.monotonic() + 5
                while time.monotonic() < limite:
                    novos = [o for o in self.todos(raiz, papel, lambda o: self._casa(o, nome))
                             if not any(o == v for v in vistos)]
                    if novos and (not habilitado or self.habilitado(novos[0])):
                        return novos[0]
                    time.sleep(0.2)
        while True:
            o = self.acha(nome, papel, raiz)
            if o is not None and (not habilitado or self.habilitado(o)):
                return o
            # A command the ribbon folded away: its fold is dropped, and the command found in it.
            if o is None and (comando or not olhou_na_dobra) and self.abre_dobra(nome, papel, raiz):
                olhou_na_dobra = True
                continue
            if time.monotonic() > fim:
                raise Falha("não apareceu na tela: %s %r" % (papel or "widget", getattr(nome, "pattern", nome)))
            if time.monotonic() > releitura:
                self.esquece_cache(raiz)
                releitura = time.monotonic() + 5
            time.sleep(0.2)

    def esquece_cache(self, raiz=None):
        for o in [raiz] if raiz is not None else [self.app()]:
            try:
                o.clear_cache()
            except Exception:  # noqa: BLE001 - an object gone from the bus has nothing to forget
                pass

    def espera_sumir(self, o, prazo=60):
        fim = time.monotonic() + prazo
        while self.visivel(o):
            if time.monotonic() > fim:
                raise Falha("não fechou: %s %r" % (self.papel(o), self.nome_de(o)))
            time.sleep(0.2)

    def espera_janela_nova(self, antes, prazo=60):
        """A window that was not among antes, once it shows."""
        fim = time.monotonic() + prazo
        while True:
            novas = [j for j in self.janelas() if not any(j == a for a in antes)]
            if novas:
                return novas[-1]
            if time.monotonic() > fim:
                raise Falha("nenhuma janela nova abriu")
            time.sleep(0.2)

    def arvore(self, raiz=None, profundidade=40):
        linhas = []

        def anda(o, d):
            if d > profundidade:
                return
            nome, papel = self.nome_de(o), self.papel(o)
            flags = []
            if not self.visivel(o):
                return
            if not self.habilitado(o):
                flags.append("desabilitado")
            if self.estado(o, self.a.STATE_FOCUSED):
                flags.append("foco")
            if nome or papel in ("push button", "text", "check box", "combo box", "page tab", "dialog", "frame",
                                 "alert", "table", "spin button", "radio button"):
                linhas.append("  " * d + "[%s] %r%s" % (papel, nome, " (" + ",".join(flags) + ")" if flags else ""))
            for c in self._filhos(o):
                anda(c, d + 1)

        for j in (self.janelas() if raiz is None else [raiz]):
            anda(j, 0)
        return "\n".join(linhas)

    # ---- what a user does ----------------------------------------------------------------
    def _x(self, *args):
        subprocess.run(["xdotool"] + list(args), check=True, env={**os.environ, **self.tela.env})

    def centro(self, o):
        x, y, w, h = o.queryComponent().getExtents(self.a.DESKTOP_COORDS)
        return x + w // 2, y + h // 2

    # The roles of the plain containers a widget sits in: a scroll area's viewport is one, and shows of
    # its content only what lies within it; a tab widget's pages (a layered pane) lie inside one. A menu,
    # a list or a table holds its items otherwise.
    CONTINENTES = ("filler", "panel", "scroll pane", "split pane", "viewport", "layered pane")

    def _fora(self, o):
        """Whether the widget's middle lies off the screen, or outside a container it sits in (below a
        scroll area's foot, where the window draws something else), across and down."""
        x, y = self.centro(o)
        fora_x, fora_y = not 0 <= x < self.largura, not 0 <= y < self.altura
        pai = getattr(o, "parent", None)
        for _ in range(80):
            if pai is None or self.papel(pai) not in self.CONTINENTES:
                break
            try:
                px, py, pw, ph = pai.queryComponent().getExtents(self.a.DESKTOP_COORDS)
            except Exception:  # noqa: BLE001 - a container without a place on the screen clips nothing
                px = py = pw = ph = 0
            if pw > 0 and ph > 0:
                fora_x = fora_x or not px <= x < px + pw
                fora_y = fora_y or not py <= y < py + ph
            pai = getattr(pai, "parent", None)
        return fora_x, fora_y

    def na_tela(self, o):
        return not any(self._fora(o))

    def rola_ate(self, o):
        """Brings a widget scrolled off the screen into it, as a user drags the scroll bar beside it (a
        report's filters below their panel's foot, a form taller than the screen):
        the bars of its window are moved until its middle lies on the screen, within the containers it
        sits in. A click at a point off the screen, or below a scroll area's foot, would land on whatever
        the screen shows there, another widget."""
        fora_x, fora_y = self._fora(o)
        if not fora_x and not fora_y:
            return
        janela = o
        for _ in range(80):
            pai = getattr(janela, "parent", None)
            if pai is None or self.papel(pai) == "application":
                break
            janela = pai
        for barra in self.todos(janela, "scroll bar") if fora_x else ():
            _, _, bw, bh = barra.queryComponent().getExtents(self.a.DESKTOP_COORDS)
            if bw <= bh:
                continue  # a vertical bar
            valor = barra.queryValue()
            x, _ = self.centro(o)
            passo = max(1.0, (valor.maximumValue - valor.minimumValue) / 20)
            sentido = 1 if x >= self.largura else -1
            while self._fora(o)[0]:
                novo = min(valor.maximumValue, max(valor.minimumValue, valor.currentValue + sentido * passo))
                if novo == valor.currentValue:
                    break
                valor.currentValue = novo
                time.sleep(0.05)
            if self.na_tela(o):
                return
        if self._rola_na_vertical(o, janela):
            return
        raise Falha("fora da tela, e nenhuma barra de rolagem o traz: %s %r" % (self.papel(o), self.nome_de(o)))

    def _rola_na_vertical(self, o, janela):
        """A widget below or above the screen in a list that scrolls up and down (the report hub's tree):
        the vertical bar at its right is moved until its middle lies within the bar's height."""
        for barra in self.todos(janela, "scroll bar"):
            bx, by, bw, bh = barra.queryComponent().getExtents(self.a.DESKTOP_COORDS)
            if bw > bh or bx < self.centro(o)[0]:
                continue  # a horizontal bar, or one left of the widget
            valor = barra.queryValue()
            passo = max(1.0, (valor.maximumValue - valor.minimumValue) / 20)

            def dentro():
                return self.na_tela(o) and by <= self.centro(o)[1] < by + bh

            while not dentro():
                sentido = 1 if self.centro(o)[1] >= by + bh else -1
                novo = min(valor.maximumValue, max(valor.minimumValue, valor.currentValue + sentido * passo))
                if novo == valor.currentValue:
                    break
                valor.currentValue = novo
                time.sleep(0.05)
            if dentro():
                return True
        return False

    def clica(self, nome_ou_obj, papel=None, raiz=None, duplo=False):
        o = nome_ou_obj if not isinstance(nome_ou_obj, (str, re.Pattern)) else \
            self.espera(nome_ou_obj, papel, raiz, habilitado=True)
        self.revela(o)
        self.rola_ate(o)
        x, y = self.centro(o)
        # A strip laid again once its tab shows (its fold worked out anew) moves its buttons after they are
        # first read: the press waits for the widget to hold still, or it lands on the one beside it.
        fim = time.monotonic() + 2
        while time.monotonic() < fim:
            time.sleep(0.05)
            agora = self.centro(o)
            if agora == (x, y):
                break
            x, y = agora
        # The mouse on its middle, as a user presses it: a modal dialog it opens does not block the robot.
        self._x("mousemove", "--sync", str(x), str(y), "click", "--repeat", "2" if duplo else "1", "1")
        return o

    def aciona(self, o):
        """Presses a widget by its default action (a button a window keeps off the screen stays pressable).

        A button whose press opens a modal dialog answers the call only once that dialog closes: the
        press has happened all the same, so the unanswered call is let go after a few seconds."""
        from gi.repository import Atspi, GLib
        Atspi.set_timeout(3000, -1)
        try:
            o.queryAction().doAction(0)
        except GLib.Error:
            pass
        finally:
            Atspi.set_timeout(25000, -1)

    def foca(self, nome_ou_obj, papel=None, raiz=None):
        o = self.clica(nome_ou_obj, papel, raiz)
        fim = time.monotonic() + 10
        while not self.estado(o, self.a.STATE_FOCUSED) and time.monotonic() < fim:
            time.sleep(0.1)
        return o

    # X's names of the accents an uppercase letter of Portuguese carries (Latin-1's keysyms).
    ACENTOS = {"\u0301": "acute", "\u0300": "grave", "\u0303": "tilde", "\u0302": "circumflex",
               "\u0308": "diaeresis", "\u0327": "cedilla"}

    def _maiuscula_acentuada(self, c):
        """The keysym of the lowercase letter under an uppercase accented one ("Í": "iacute"), or None.

        xdotool types a letter the keyboard map lacks by binding it alone to a spare key, and X reads a
        key bound to one letter as that letter's lowercase without Shift: "DÍZIMO" would arrive as
        "DíZIMO". Such a letter is pressed with Shift, as a user's keyboard gives it."""
        if c.isascii() or not c.isupper():
            return None
        base = unicodedata.normalize("NFD", c.lower())
        if len(base) != 2 or not base[0].isascii() or base[1] not in self.ACENTOS:
            return None
        return base[0] + self.ACENTOS[base[1]]

    def escreve(self, texto):
        trecho = ""
        for c in texto:
            tecla = self._maiuscula_acentuada(c)
            if tecla is None:
                trecho += c
                continue
            if trecho:
                self._x("type", "--delay", "25", "--", trecho)
                trecho = ""
            self._x("key", "--delay", "25", "shift+" + tecla)
        if trecho:
            self._x("type", "--delay", "25", "--", trecho)

    def tecla(self, *teclas):
        self._x("key", "--delay", "60", *teclas)

    @staticmethod
    def _acentuadas(texto):
        """The accented letters of texto, case folded, with their counts."""
        conta = {}
        for c in texto.casefold():
            if not c.isascii() and c.isalpha():
                conta[c] = conta.get(c, 0) + 1
        return conta

    def _guardou_acentos(self, o, texto, prazo=2):
        """Whether the editor holds every accented letter of texto (in any case: a field may upper-case
        what it is given). A letter typed through a spare key's temporary binding can be lost when the
        machine is loaded, before X has the binding: "JOÃO" arrives as "JOO"."""
        quer = self._acentuadas(texto)
        fim = time.monotonic() + prazo
        while True:
            tem = self._acentuadas(self.texto(o))
            if all(tem.get(c, 0) >= n for c, n in quer.items()):
                return True
            if time.monotonic() >= fim:
                return False
            time.sleep(0.1)

    def preenche(self, nome, texto, papel=None, raiz=None):
        """Types texto into the editor a user finds by its caption, replacing what it held; a text with
        accented letters is read back and typed again until the editor holds them all."""
        o = self.foca(nome, papel, raiz)
        for tentativa in range(4):
            self.tecla("ctrl+a", "BackSpace")
            self.escreve(texto)
            if not self._acentuadas(texto) or self._guardou_acentos(o, texto):
                return o
            print("  digitado de novo (uma letra acentuada se perdeu): " + texto, flush=True)
        raise AssertionError("o campo %r não guardou as letras acentuadas de %r: %r" % (nome, texto, self.texto(o)))

    def ao_lado(self, rotulo, papel, raiz=None):
        """The first widget of that role right of the label captioned so, on its line, as a user reads a
        form: for a caption that names a whole line (a code, its button and its name) rather than one input."""
        r = self.acha(rotulo, "label", raiz)
        if r is None:
            return None
        lx, ly, lw, lh = r.queryComponent().getExtents(self.a.DESKTOP_COORDS)
        meio = ly + lh // 2
        ao_lado = []
        for c in self.todos(raiz, papel):
            x, y, w, h = c.queryComponent().getExtents(self.a.DESKTOP_COORDS)
            if x >= lx + lw and y <= meio <= y + h:
                ao_lado.append((x, c))
        return min(ao_lado, key=lambda par: par[0])[1] if ao_lado else None

    def lista(self, nome, raiz=None, prazo=60):
        """The list a user finds by its caption: named so while empty, or the one beside the caption's
        label once it shows a choice (a rule of the window may have chosen for the user)."""
        fim = time.monotonic() + prazo
        while True:
            o = self.acha(nome, "combo box", raiz)
            if o is None:  # an accessible with no children reads as false: compared with None
                o = self.ao_lado(nome, "combo box", raiz)
            if o is not None and self.habilitado(o):
                return o
            if time.monotonic() > fim:
                raise Falha("não apareceu na tela: combo box %r" % nome)
            time.sleep(0.2)

    def escolhe(self, nome, item, raiz=None):
        """Opens the list named so with the mouse and picks the item whose text matches `item` (a pattern).

        On this desktop a list's accessible name is its current text once it has one: a list still
        empty is found by its caption, a filled one by what it shows. A press on the list opens it, as a
        user opens it; the item is then pressed in the list that drops."""
        lista = self.lista(nome, raiz)
        # The national tables' lists show an item by its code and then its name ("00 - TRIBUTADA
        # INTEGRALMENTE"): a road names it by its name, as a user reading the list picks it.
        if isinstance(item, str):
            item = re.compile(r"(?:[0-9A-Za-z.]+ - )?" + re.escape(item))
        elif not item.pattern.startswith("(?:[0-9A-Za-z.]+ - )?"):
            item = re.compile(r"(?:[0-9A-Za-z.]+ - )?(?:" + item.pattern + ")", item.flags)
        if self._casa(lista, item):
            return lista  # already showing it
        self.clica(lista)
        # The items are read under this list, not under the window's other choosers, whose closed
        # lists the desktop may still report as showing.
        fim = time.monotonic() + 20
        vistos, paginas = None, 0
        while True:
            itens = self.todos(lista, "list item")
            opcao = next((o for o in itens if self._casa(o, item)), None)
            if opcao is not None:
                break
            nomes = [self.nome_de(o) for o in itens]
            if itens and nomes == vistos and paginas < 200:
                # A long list (the national CFOP table's) shows a page of its items at a time: the next
                # page, as a user scrolls down to the item, until its last.
                self.tecla("Next")
                paginas += 1
                fim = time.monotonic() + 5
            vistos = nomes
            if time.monotonic() > fim:
                raise Falha("a lista %r não oferece %r; oferece %r" % (nome, getattr(item, "pattern", item), nomes))
            time.sleep(0.2)
        escolhido = self.nome_de(opcao)
        self.clica(opcao)
        if self._espera_nome(lista, escolhido, 5):
            return lista
        if paginas:
            raise Falha("a lista %r não ficou com %r: mostra %r" % (nome, escolhido, self.nome_de(lista)))
        # A list that drops near the screen's foot may be drawn away from where the desktop says its
        # items are: the item is then reached from the keyboard, counted from the first.
        if not self.todos(lista, "list item"):
            self.clica(lista)
            self.espera(item, "list item", lista, prazo=10)
        self.tecla("Home", *(["Down"] * [self.nome_de(o) for o in itens].index(escolhido)), "Return")
        if not self._espera_nome(lista, escolhido, 10):
            raise Falha("a lista %r não ficou com %r: mostra %r" % (nome, escolhido, self.nome_de(lista)))
        return lista

    def _espera_nome(self, o, nome, prazo):
        fim = time.monotonic() + prazo
        while self.nome_de(o) != nome:
            if time.monotonic() > fim:
                return False
            time.sleep(0.1)
        return True

    def texto(self, o):
        try:
            t = o.queryText()
            return t.getText(0, t.characterCount)
        except Exception:
            return self.nome_de(o)

    def _ao_focar(self, aperta, acha, falha):
        """Runs aperta() (what drops a menu), then presses Down until acha(focused) finds what it looks for
        among the widgets that took the focus since, and returns it.

        A menu dropped by a button is a popup window of its own, which the desktop does not list among the
        program's windows nor under the button; its items reach the accessibility bus as each takes the
        focus. So an item is focused from the keyboard, as a user without a mouse does, and the menu is read
        from the item the focus event names."""
        from gi.repository import GLib
        focados = []

        def ouvinte(evento):
            focados.append(evento.source)

        self.a.Registry.registerEventListener(ouvinte, "object:state-changed:focused")
        try:
            aperta()
            contexto = GLib.MainContext.default()
            fim = time.monotonic() + 20
            achado = None
            while achado is None:
                if time.monotonic() > fim:
                    raise Falha(falha)
                self.tecla("Down")
                espera = time.monotonic() + 2
                while achado is None and time.monotonic() < espera:
                    while contexto.pending():
                        contexto.iteration(False)
                    achado = acha(focados)
                    time.sleep(0.05)
            return achado
        finally:
            self.a.Registry.deregisterEventListener(ouvinte, "object:state-changed:focused")

    def itens_do_menu(self, botao, raiz=None, aperta=None):
        """Drops the menu of the button (named `botao`, or the button itself) and returns its items, the
        menu left open; aperta(), when given, drops it in place of a click."""
        def menu(focados):
            return next((f.parent for f in focados if self.papel(f) == "menu item" and
                         self.papel(f.parent) == "popup menu"), None)

        nome = botao if isinstance(botao, str) else self.nome_de(botao)
        aberto = self._ao_focar(aperta or (lambda: self.clica(botao, "push button", raiz)), menu,
                                "o menu de %r não abriu" % nome)
        return [c for c in self._filhos(aberto) if self.papel(c) == "menu item"]

    def menu(self, botao, item, raiz=None):
        """Drops the menu of the button named `botao` and presses its item named `item` (a text or pattern)."""
        itens = self.itens_do_menu(botao, raiz)
        alvo = next((c for c in itens if self._casa(c, item)), None)
        if alvo is None:
            raise Falha("o menu de %r não oferece %r; oferece %r" % (
                botao, getattr(item, "pattern", item), [self.nome_de(c) for c in itens]))
        if not self.habilitado(alvo):
            raise Falha("no menu de %r, %r está desabilitado" % (botao, self.nome_de(alvo)))
        self.clica(alvo)

    def aba(self, nome, raiz=None):
        """Shows the page whose tab is named so. A tab past the end of its bar (a window with more pages
        than its width, whose bar scrolls) is pressed by its action, as the bar's arrows would bring it
        and a click then choose it. The caller waits for what the page shows."""
        o = self.espera(nome, "page tab", raiz, habilitado=True)
        if self._aba_inteira(o):
            self.clica(o)
        else:
            self.aciona(o)
        return o

    def _aba_inteira(self, o):
        """Whether the whole tab lies on its bar, clear of the arrows a bar that overflows keeps at its end."""
        ext = lambda w: w.queryComponent().getExtents(self.a.DESKTOP_COORDS)
        x, _, w, _ = ext(o)
        bx, _, bw, bh = ext(o.parent)
        # A hidden tab (a page the window shows only in some cases) has no place on the bar: Qt gives it
        # no component, and it is left out.
        def fim_de(c):
            try:
                e = ext(c)
            except NotImplementedError:
                return None
            return e[0] + e[2]
        fim = max(f for f in (fim_de(c) for c in self._filhos(o.parent) if self.papel(c) == "page tab")
                  if f is not None)
        limite = bx + bw - (2 * bh if fim > bx + bw else 0)
        return self.na_tela(o) and x >= bx and x + w <= min(limite, self.largura)

    def submenu(self, botao, ramo, item, raiz=None):
        """The item `item` of the branch `ramo` of the button's menu (Opções NFS-e › Cancelamento ›
        Cancelar): the branch is pressed as menu() presses an item, which opens it with no item chosen;
        Down then chooses its first, as from the keyboard, and the branch is read from the focused item."""
        def procura(focados):
            for f in focados:
                pai = f.parent if self.papel(f) == "menu item" else None
                if pai is not None and self.papel(pai) == "popup menu":
                    alvo = next((c for c in self._filhos(pai) if self.papel(c) == "menu item" and
                                 self._casa(c, item)), None)
                    if alvo is not None:
                        return alvo
            return None

        alvo = self._ao_focar(lambda: self.menu(botao, ramo, raiz), procura,
                              "o ramo %r do menu de %r não abriu %r" % (ramo, botao, item))
        if not self.habilitado(alvo):
            raise Falha("no menu de %r › %r, %r está desabilitado" % (botao, ramo, self.nome_de(alvo)))
        self.clica(alvo)

    def foto(self, rotulo, caminho=None):
        if caminho is None:
            self.n += 1
            caminho = os.path.join(self.pasta, "%02d-%s.png" % (self.n, _slug(rotulo)))
        subprocess.run(["import", "-display", self.tela.env["DISPLAY"], "-window", "root", caminho],
                       capture_output=True, env={**os.environ, **self.tela.env})
        if self.conferido is not None:
            self._poe_ao_lado(caminho, *self.conferido)
            self.conferido = None
        self.ultima_foto = caminho
        return caminho

    conferido = None
    # The step whose screenshot was taken while it showed what it is about (a message before its answer).
    fotografado = None

    def foto_do_passo(self):
        """The current step's screenshot taken now, while the screen shows what the step is about (a
        message, before the answer closes it), in place of the one at its end; only within a step. A
        step that answers several messages (a question, then what came of it) keeps the last one's: what
        the step claims, not the question still open before it."""
        if not self.no_passo:
            return
        if self.fotografado == self.passo_atual:
            self.foto(self.passo_atual, self.ultima_foto)
        else:
            self.foto(self.passo_atual)
            self.fotografado = self.passo_atual

    no_passo = False

    def mostra_conferido(self, arquivo, valores):
        """The next screenshot shows the file a step read back beside the screen: a PDF's first page as it
        prints, a text file's first lines, and under it the values the step checked in it. A file read
        outside the screen would leave the shot showing only the window it came from."""
        self.conferido = (arquivo, [str(v) for v in valores])

    def _poe_ao_lado(self, caminho, arquivo, valores):
        altura = self.altura
        pagina = caminho + ".pagina.png"
        if arquivo.lower().endswith(".pdf"):
            subprocess.run(["pdftoppm", "-png", "-singlefile", "-f", "1", "-l", "1", "-scale-to", str(altura - 200),
                            arquivo, pagina[:-4]], capture_output=True)
        else:
            with open(arquivo, encoding="latin-1", errors="replace") as f:
                linhas = [l.rstrip("\r\n") for l in f.readlines()[:24]]
            # The first 140 columns: a CNAB record's fields a road checks lie there.
            subprocess.run(["convert", "-background", "white", "-fill", "black", "-font", "DejaVu-Sans-Mono",
                            "-pointsize", "8", "label:" + _rotulo("\n".join(l[:140] for l in linhas)), pagina],
                           capture_output=True)
        texto = "%s\nconferido:\n%s" % (os.path.basename(arquivo), "\n".join("  " + v for v in valores[:30]))
        valores_png = caminho + ".valores.png"
        subprocess.run(["convert", "-background", "#fffbe6", "-fill", "black", "-font", "DejaVu-Sans",
                        "-pointsize", "11", "label:" + _rotulo(texto), valores_png], capture_output=True)
        partes = [p for p in (pagina, valores_png) if os.path.exists(p)]
        lado = caminho + ".lado.png"
        subprocess.run(["convert"] + partes + ["-background", "white", "-gravity", "NorthWest", "-append", lado],
                       capture_output=True)
        if os.path.exists(lado):
            subprocess.run(["convert", caminho, lado, "-background", "white", "-gravity", "North", "+append", caminho],
                           capture_output=True)
        for p in partes + [lado]:
            if os.path.exists(p):
                os.remove(p)

    def passo(self, descricao):
        robo = self

        class _Passo:
            def __enter__(self):
                robo.passo_atual = descricao
                robo.no_passo = True
                print("passo: " + descricao, flush=True)

            def __exit__(self, tipo, valor, tb):
                if tipo is None and robo.fotografado != descricao:
                    robo.foto(descricao)
                robo.fotografado = None
                robo.no_passo = False
                return False

        return _Passo()

    def falha(self, erro):
        foto = self.foto("falha " + self.passo_atual)
        print("\nFALHOU no passo: %s\n  %s" % (self.passo_atual, erro), flush=True)
        self.buracos.clear()
        print("árvore acessível:\n" + self.arvore(), flush=True)
        if self.buracos:
            print("filhos que o programa contou e não deu: " + "; ".join(sorted(self.buracos)), flush=True)
        print("tela: " + foto, flush=True)

    # ---- the login every road starts with --------------------------------------------------
    def entra(self, empresa=re.compile(r".*DESENVOLVIMENTO.*", re.I)):
        """The login a user meets on a fresh install: the company (when there is a choice), user and password."""
        with self.passo("a tela de login abre"):
            login = self.espera("Quorvane", "dialog", prazo=240)
            self.espera(re.compile("Próximo|Entrar"), "push button", login, prazo=60)
        if self.acha("Próximo", "push button", login) is not None:
            with self.passo("escolhe a empresa"):
                self.clica(self.espera(empresa, "list item", login))
                self.clica("Próximo", "push button", login)
        with self.passo("usuário e senha"):
            self.preenche("Usuário", "ADMIN", "text", login)
            self.preenche("Senha", self.inst.senha_admin(), "password text", login)
            self.clica("Entrar", "push button", login)
        with self.passo("a janela principal abre"):
            self.espera("Cadastro", "page tab", prazo=120)


# What the record registry writes when a room reaches an upper room's class by name, or a name nobody
# registered: the program refuses both, and a refusal is logged even where the road went on past it
# (read byte-wise: the "ã" may be written in either encoding).
RECUSAS_DOS_ANDARES = re.compile(r"Classe de um andar acima|Classe n\S{1,2}o registrada|Papel n\S{1,2}o instalado")


def recusas_dos_andares(raiz):
    """The general log's lines, under the install root, where the registry refused a class by name or a
    role no room installed."""
    achadas = []
    for pasta, _, arquivos in os.walk(os.path.join(raiz, "Log")):
        for nome in sorted(arquivos):
            with open(os.path.join(pasta, nome), encoding="latin-1") as f:
                linhas = f.read().split("\n")
            # The refusal's detail (the class, the file and both floors) follows on the lines after it.
            for i, linha in enumerate(linhas):
                if RECUSAS_DOS_ANDARES.search(linha):
                    seguintes = [l.strip() for l in linhas[i + 1:i + 3] if l.strip() and not l.startswith("[")]
                    achadas.append(" ".join([linha.replace("\r", ": ").strip()] + seguintes))
    return achadas


def pausa_na_falha(robo, inst):
    """With QUORVANE_ROBO_PAUSA=N (seconds), a failed road keeps its screen and program for up to N
    seconds, for whoever writes a road to look at what the robot met: the screen's and the buses'
    addresses go to a file beside the screenshots, and the road ends once that file is removed."""
    pausa = os.environ.get("QUORVANE_ROBO_PAUSA", "").strip()
    if not pausa.isdigit():
        return
    import json
    arquivo = os.path.join(robo.pasta, "pausa.json")
    with open(arquivo, "w") as f:
        json.dump({"env": robo.tela.env, "raiz": inst.raiz}, f)
    print("pausa: %s (remova-o para terminar)" % arquivo, flush=True)
    fim = time.monotonic() + int(pausa)
    while os.path.exists(arquivo) and time.monotonic() < fim:
        time.sleep(1)


def principal(caminho):
    """Runs the road caminho(robo) from its command line: --nome, --tela, --bloco, --build, --fonte, --parte.

    The road's twelve ports (the server's, then its stand-ins' up to + 10) are block --bloco counted from
    QUORVANE_ROBO_PORT (24100 when unset)."""
    p = argparse.ArgumentParser()
    p.add_argument("--nome", required=True)
    p.add_argument("--tela", default="1024x640")
    p.add_argument("--bloco", type=int, required=True)
    p.add_argument("--build", required=True)
    p.add_argument("--fonte", required=True)
    # A road split in parts (a sweep in halves that run side by side): this run walks part i of n.
    p.add_argument("--parte", default="1/1")
    args = p.parse_args()
    base = os.environ.get("QUORVANE_ROBO_PORT", "").strip() or "24100"
    if not base.isdigit() or not 1024 <= int(base) <= 65000:
        sys.exit("QUORVANE_ROBO_PORT deve ser um número de porta entre 1024 e 65000, não %r" % base)
    porta = int(base) + 12 * args.bloco
    # Stopped from outside (a CTest time-out), the road still stops the program, the servers and the screen.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    artefatos = os.path.join(args.build, "artefacts", "robo")
    trabalho = tempfile.mkdtemp(prefix="quorvane-robo-%s-" % _slug(args.nome))
    # The cluster runs as the postgres user when this runs as root: it must reach the install root.
    os.chmod(trabalho, 0o755)
    tela = Tela(args.tela, trabalho)
    inst = Instalacao(args.fonte, args.build, os.path.join(trabalho, "raiz"), porta)
    robo = None
    codigo = 1
    try:
        espera_um_dia_inteiro()
        tela.inicia()
        inst.inicia(tela.env)
        robo = Robo(args.nome, tela, inst, artefatos)
        robo.largura, robo.altura = (int(v) for v in args.tela.split("x"))
        robo.parte, robo.partes = (int(v) for v in args.parte.split("/"))
        caminho(robo)
        recusas = recusas_dos_andares(inst.raiz)
        if recusas:
            robo.passo_atual = "o log geral, ao fim do caminho"
            raise Falha("o registro recusou classes ou papéis pelo nome:\n  " + "\n  ".join(recusas))
        codigo = 0
        print("%s: o caminho chegou ao fim (%d telas em %s)" % (args.nome, robo.n, robo.pasta), flush=True)
    except Exception as e:  # noqa: BLE001 - a road's failure of any kind is reported the same way
        if robo is not None:
            robo.falha(e if isinstance(e, Falha) else traceback.format_exc())
            pausa_na_falha(robo, inst)
        else:
            traceback.print_exc()
        if robo is not None:
            # The program's and the servers' logs beside the screenshots, for whoever reads the failure.
            shutil.copytree(os.path.join(inst.raiz, "Log"), os.path.join(robo.pasta, "log"), dirs_exist_ok=True)
        log = inst.log if getattr(inst, "log", None) else None
        if log and os.path.exists(log):
            print("saída de scripts/run (fim):\n" + "".join(open(log, errors="replace").readlines()[-30:]))
    finally:
        inst.para()
        tela.para()
        shutil.rmtree(trabalho, ignore_errors=True)
    sys.exit(codigo)

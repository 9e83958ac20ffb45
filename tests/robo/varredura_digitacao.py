"""The typing sweep: every window a ribbon button (or an item of its menu) or a report entry of the hub's
tree opens on a fresh install, found by walking the ribbon and the tree as a user reads them, typed into
as a person types who does not wait for the screen: at 40 and at 120 ms a key, the text typed in the
same run of X events as the press that opens the window, and, where the window offers "Inserir", typed
0, 0.3 and 0.6 s after its press.

The text holds letters, a space and digits: a name box keeps them all, a code or a number box the digits,
a closed list the caption they begin, a date the digits. What each box makes of it is its own rule; what
the sweep holds it to is that the keys typed at once land as they land when typed again once the window
stands (the box cleared first), and that nothing else happens:

- lost: the keys went nowhere a user sees: a closed list that neither chose an item by them nor said it
  has none, a box that shows less than the same keys typed once it stands, a window with a box to type
  in that kept the keys nowhere;
- mangled: the keys did something else: pressed a button (the cursor on a button when they came), opened
  a list, raised a message (the same keys typed once the window stands raise it too: the box refused
  them by a box to answer, not at the key), or the box shows something else than when they are typed
  again; after "Inserir", each of the three typings shows what the first showed (nothing of a record
  given up comes back in the next).

A refusal said beside the box (a letter in a code box, a character past a field's size, a list with no
such item) is what the box does with those keys, counted apart. Part 1 first opens the planted faults'
program (plantada/main.cpp) on the same screen: a window that puts the cursor on its button, and a code
box that raises the record's message at a letter; each must be refused by the sweep, or the sweep
proves nothing. Every fault is gathered with its screenshot, the counts are printed and written beside
the screenshots (contagens.txt), and the road fails at its end with the whole list.
"""
import os
import re
import subprocess
import time

import digitacao as d
import principal as p
import relatorios as rel
import robo as r
import varredura as v

TEXTO = "AB 12"
VELOCIDADES = (40, 120)
DEPOIS_DO_INSERIR = (0.0, 0.3, 0.6)
# A person's pause before typing again: more than a run of typing's gap, so a box that came up is read.
PAUSA = 1.2
# The answers that leave things as they were, in the order tried, for a message that came up.
NEGA = ("Não", "Cancelar", "OK", "Fechar")
# What keeps typed work from a user who gives it up: the program's questions' discarding answers.
DESCARTA = v.DESCARTA + ("OK",)
# The roles a box to type in has on the accessibility bus.
CAIXAS = {"text", "password text", "spin button", "date editor", "editbar", "entry"}
BOTOES = {"push button", "toggle button"}
MARCAS = {"check box", "radio button"}
GRADES = {"table", "tree table", "list", "tree"}


class Foco:
    """The widget that last took the focus, as the accessibility bus tells it (a walk of a large window's
    tree to find it takes seconds); checked against its state, and found by a walk where the bus lost
    the event."""

    def __init__(self, robo):
        self.robo, self.ultimo = robo, None
        robo.a.Registry.registerEventListener(self._evento, "object:state-changed:focused")

    def _evento(self, e):
        if e.detail1:
            self.ultimo = e.source

    def bombeia(self):
        from gi.repository import GLib
        contexto = GLib.MainContext.default()
        while contexto.pending():
            contexto.iteration(False)

    def atual(self, janelas):
        self.bombeia()
        o = self.ultimo
        if o is not None and self.robo.estado(o, self.robo.a.STATE_FOCUSED) and self.robo.visivel(o):
            return o
        for j in reversed(janelas):
            f = d.focado(self.robo, j)
            if f is not None:
                self.ultimo = f
                return f
        return None


class Contas:
    def __init__(self):
        self.n = {}
        self.faltas = []

    def conta(self, nome, k=1):
        self.n[nome] = self.n.get(nome, 0) + k

    def falta(self, classe, onde, texto, foto):
        self.conta(classe)
        self.faltas.append("%s: %s: %s (tela: %s)" % (classe, onde, texto, foto))
        print("FALTA %s: %s: %s" % (classe, onde, texto), flush=True)


def aviso(robo):
    """The refusal said beside a box (a window of its own that takes no keys), or None."""
    avisos = robo.avisos()
    return avisos[-1] if avisos else None


def alertas(robo, antes):
    return [j for j in robo.janelas() if not any(j == a for a in antes) and robo.papel(j) == "alert"]


def texto_do_alerta(robo, a):
    return " ".join(robo.nome_de(o) for o in robo.todos(a, "label") if robo.nome_de(o).strip()).replace("\n", " ")


def responde(robo, a, nomes=NEGA):
    """A message answered with the mouse, by the first of `nomes` it offers (Enter where none)."""
    botao = next((b for b in (robo.acha(n, "push button", a) for n in nomes) if b is not None), None)
    if botao is not None:
        robo.clica(botao)
    else:
        robo.tecla("Return")
    try:
        robo.espera_sumir(a, prazo=10)
    except r.Falha:
        robo.tecla("Escape")


def lista_aberta(robo, foco):
    """Whether the focus is in the items of a list that dropped (a closed list opened by a key)."""
    if foco is None or robo.papel(foco) not in ("list item", "menu item"):
        return False
    pai = getattr(foco, "parent", None)
    for _ in range(6):
        if pai is None:
            return False
        if robo.papel(pai) in ("combo box", "popup menu", "menu"):
            return True
        pai = getattr(pai, "parent", None)
    return False


class Leitura:
    """What the screen shows once the keys have landed: where the cursor is, what its box shows, the
    messages that came up (answered, their texts kept), a refusal said, a list left open."""

    def __init__(self):
        self.foco = None
        self.papel = ""
        self.texto = ""
        self.nome = ""
        self.alertas = []
        self.aviso = None
        self.lista_aberta = False
        self.janela = None


def le(robo, foco, antes, janela, prazo=10):
    """Waits until the screen holds still (the same cursor, text and windows twice, 0.4 s apart), then
    reads it. A message up meanwhile is read and answered, as a user answers what came up once the keys
    are typed; the keys it held go on to the field."""
    lido = Leitura()
    fim = time.monotonic() + prazo
    anterior = None
    while True:
        time.sleep(0.4)
        for a in alertas(robo, antes):
            lido.alertas.append(texto_do_alerta(robo, a))
            robo.foto("mensagem " + lido.alertas[-1][:40])
            responde(robo, a)
            anterior = None
        janelas = robo.janelas()
        lido.aviso = lido.aviso or aviso(robo)
        o = foco.atual(janelas)
        agora = (o, robo.texto(o) if o is not None else None, len(janelas))
        if anterior is not None and agora[0] == anterior[0] and agora[1] == anterior[1] and agora[2] == anterior[2]:
            break
        anterior = agora
        if time.monotonic() > fim:
            break
    novas = [j for j in robo.janelas() if not any(j == a for a in antes) and robo.papel(j) in ("dialog", "frame", "filler")]
    lido.janela = novas[-1] if novas else janela
    lido.foco = anterior[0] if anterior else None
    if lido.foco is not None:
        lido.papel = robo.papel(lido.foco)
        lido.texto = robo.texto(lido.foco).strip()
        lido.nome = robo.nome_de(lido.foco)
    lido.lista_aberta = lista_aberta(robo, lido.foco)
    lido.aviso = lido.aviso or aviso(robo)
    return lido


def caixa_em(robo, janela):
    """The first box the window shows to type in (a closed list too), named as "role 'name'", or None."""
    caixas = robo.todos(janela, filtro=lambda o: robo.papel(o) in CAIXAS | {"combo box"} and robo.habilitado(o)
                        and not robo.estado(o, robo.a.STATE_READ_ONLY)
                        and (robo.papel(o) == "combo box" or robo.estado(o, robo.a.STATE_EDITABLE)))
    return "%s %r" % (robo.papel(caixas[0]), robo.nome_de(caixas[0])) if caixas else None


def comeca_com(legenda, texto):
    """Whether a closed list's caption is one the keys name: it begins with them, or holds them."""
    legenda, texto = legenda.casefold().strip(), texto.casefold().strip()
    return bool(texto) and (legenda.startswith(texto) or texto in legenda)


def digita_de_novo(robo, foco, lido):
    """The box with the cursor cleared and typed again, slowly, once the window stands: what it shows
    then, and the messages that came (answered)."""
    time.sleep(PAUSA)
    o = lido.foco
    if not robo.estado(o, robo.a.STATE_FOCUSED):
        robo.foca(o)
    antes = robo.janelas()
    if lido.papel in ("spin button", "date editor"):
        robo.tecla("ctrl+a", "Delete")
    else:
        robo.tecla("ctrl+a", "BackSpace")
    time.sleep(PAUSA)
    d.digita(robo, TEXTO, 120)
    de_novo = le(robo, foco, antes, lido.janela)
    return de_novo


def confere(robo, foco, contas, onde, lido, antes_da_janela, de_novo=True, referencia=None):
    """The faults of one typing, told to `contas`; the text its box shows (for the next typings of the
    same window to match), or None."""
    foto = robo.foto(onde)
    contas.conta("digitações")
    for a in lido.alertas:
        # A message the press brought (a question of "Inserir") is the window's; one the keys bring is
        # told by typing them again, below.
        contas.conta("mensagens que vieram com a janela")
    if lido.aviso:
        contas.conta("recusas ditas ao lado da caixa")
    if lido.lista_aberta:
        contas.falta("trocada", onde, "as teclas abriram a lista %r" % lido.nome, foto)
        robo.tecla("Escape")
        return None
    papel = lido.papel
    if papel in BOTOES:
        contas.falta("trocada", onde, "as teclas chegaram ao botão %r, onde o espaço o aperta" % lido.nome, foto)
        return None
    if papel == "check box":
        # The run's one space ticked it: ticked back, the window shows the boxes it came up with (a box
        # the tick opened to typing was none the keys could have gone to).
        robo.tecla("space")
        time.sleep(0.4)
    caixa = caixa_em(robo, lido.janela) if papel not in CAIXAS | GRADES | {"combo box", "table cell", "list item"} else None
    if papel in MARCAS and caixa:
        contas.falta("trocada", onde, "as teclas chegaram à marca %r, onde o espaço a troca; a janela tem a caixa %s" %
                     (lido.nome, caixa), foto)
        return None
    if papel == "combo box":
        contas.conta("listas")
        escolhidos = [lido.nome] + [robo.nome_de(i) for i in robo._filhos(lido.foco)
                                    if robo.estado(i, robo.a.STATE_SELECTED)]
        if not any(comeca_com(e, TEXTO) for e in escolhidos) and not lido.aviso:
            contas.falta("perdida", onde, "a lista %r não escolheu %r nem disse que não o tem" % (lido.nome, TEXTO), foto)
        return lido.nome
    if papel in GRADES or papel in ("table cell", "list item"):
        contas.conta("grades")
        return "grade"
    if papel not in CAIXAS:
        if caixa:
            contas.falta("perdida", onde, "a janela tem onde digitar (%s) e as teclas foram a %s %r" %
                         (caixa, papel or "nada", lido.nome), foto)
        else:
            contas.conta("janelas sem caixa")
        return None
    contas.conta("caixas")
    if referencia is not None and lido.texto != referencia:
        contas.falta("trocada", onde, "a caixa %r mostra %r; na primeira digitação, %r" % (lido.nome, lido.texto, referencia), foto)
    if de_novo:
        outra = digita_de_novo(robo, foco, lido)
        if outra.alertas:
            contas.falta("trocada", onde, "as teclas, digitadas de novo com a janela parada, trazem a mensagem %r" %
                         " / ".join(outra.alertas), robo.foto(onde + " de novo"))
        elif outra.foco == lido.foco and outra.texto != lido.texto:
            classe = "perdida" if len(lido.texto) < len(outra.texto) else "trocada"
            contas.falta(classe, onde, "%r digitado de uma vez mostra %r em %r; digitado de novo com a janela parada, %r" %
                         (TEXTO, lido.texto, lido.nome, outra.texto), foto)
    return lido.texto


def fecha_tudo(robo, principal, prazo=40):
    """Every window but the main one closed as a user closes it: Escape, and a question that would keep
    typed work answered to discard it; a report's filters back to the hub's tree."""
    fim = time.monotonic() + prazo
    while time.monotonic() < fim:
        extras = [j for j in robo.janelas() if j != principal]
        if not extras:
            break
        a = [j for j in extras if robo.papel(j) == "alert"]
        if a:
            responde(robo, a[-1], DESCARTA + NEGA)
        else:
            robo.tecla("Escape")
        time.sleep(v.PAUSA_ENTRE_ESCAPES)
    voltar = robo.acha("Voltar", "push button", principal)
    if voltar is not None and robo.habilitado(voltar):
        robo.clica(voltar)


def cancela_registro(robo, janela, principal, antes):
    """The record Inserir started, given up: its "Cancelar" and the question answered to discard; a
    window Inserir opened, closed so."""
    novas = [j for j in robo.janelas() if not any(j == a for a in antes)]
    for j in reversed(novas):
        if robo.papel(j) == "alert":
            responde(robo, j, DESCARTA + NEGA)
    novas = [j for j in robo.janelas() if not any(j == a for a in antes) and robo.papel(j) in ("dialog", "frame", "filler")]
    if novas:
        for j in reversed(novas):
            fim = time.monotonic() + 20
            while robo.visivel(j) and time.monotonic() < fim:
                a = [x for x in robo.janelas() if robo.papel(x) == "alert"]
                if a:
                    responde(robo, a[-1], DESCARTA + NEGA)
                else:
                    robo.tecla("Escape")
                time.sleep(v.PAUSA_ENTRE_ESCAPES)
        return
    cancelar = robo.acha("Cancelar", "push button", janela)
    if cancelar is None or not robo.habilitado(cancelar):
        robo.tecla("Escape")
        return
    agora = robo.janelas()
    robo.clica(cancelar)
    clicou = time.monotonic()
    fim = clicou + 20
    while time.monotonic() < fim:
        time.sleep(0.3)
        if robo.acha("Inserir", "push button", janela) is not None:
            break
        a = alertas(robo, agora)
        outras = [j for j in robo.janelas() if not any(j == x for x in agora) and robo.papel(j) != "alert"]
        if not a and not outras and time.monotonic() - clicou > 2:
            # The Cancelar pressed gave up a part of the record (an item being typed in its own panel):
            # the next Cancelar, the record.
            cancelar = robo.acha("Cancelar", "push button", janela)
            if cancelar is not None and robo.habilitado(cancelar):
                robo.clica(cancelar)
            clicou = time.monotonic()
            continue
        if a:
            # The question to discard, answered so; a message of the box left ("Produto não encontrado")
            # read, and the record given up again below.
            responde(robo, a[-1], DESCARTA)
        elif outras:
            # A code box left by the click looks its code up: the search it opens is closed as a user
            # closes it.
            robo.tecla("Escape")
        else:
            continue
        time.sleep(v.PAUSA_ENTRE_ESCAPES)
        if alertas(robo, agora) or robo.acha("Inserir", "push button", janela) is not None:
            continue
        if not [j for j in robo.janelas() if not any(j == x for x in agora)]:
            # The code the box kept, cleared, so that leaving it looks nothing up; and Cancelar again.
            robo.tecla("ctrl+a", "BackSpace")
            cancelar = robo.acha("Cancelar", "push button", janela)
            if cancelar is not None and robo.habilitado(cancelar):
                robo.clica(cancelar)
                clicou = time.monotonic()
    robo.espera("Inserir", "push button", janela, prazo=20)


def inserir_de(robo, janela):
    b = robo.acha("Inserir", "push button", janela)
    return b if b is not None and robo.habilitado(b) else None


def janela_aberta(robo, antes, principal, no_hub):
    """The window the press opened (a report's filters open in the main window's hub)."""
    if no_hub:
        robo.espera("Confirmar", "push button", principal, prazo=30)
        return principal
    return robo.espera_janela_nova(antes, prazo=30)


def varre_janela(robo, foco, contas, principal, legenda, aperta_e_digita, no_hub=False):
    """One window, at each speed: typed at once as it opens, and after each "Inserir" it offers."""
    for ms in VELOCIDADES:
        onde = "%s, %d ms" % (legenda, ms)
        print("abre " + onde, flush=True)
        antes = robo.janelas()
        try:
            aperta_e_digita(TEXTO, ms)
            janela = janela_aberta(robo, antes, principal, no_hub)
        except r.Falha as e:
            contas.falta("não abriu", onde, str(e), robo.foto(onde + " nada abriu"))
            fecha_tudo(robo, principal)
            return
        contas.conta("janelas abertas" if ms == VELOCIDADES[0] else "aberturas")
        lido = le(robo, foco, antes, janela)
        # The window first seen may be a message the first keys raised as the window came up: the window
        # swept is the one left standing once the messages are answered.
        if robo.papel(lido.janela) == "alert" or not robo.visivel(lido.janela):
            contas.conta("botões que respondem com uma mensagem")
            fecha_tudo(robo, principal)
            continue
        janela = lido.janela
        confere(robo, foco, contas, onde + ", digitado de uma vez", lido, antes)
        inserir = inserir_de(robo, janela)
        referencia = None
        for segundos in DEPOIS_DO_INSERIR if inserir is not None else ():
            aqui = "%s, Inserir e %.1f s" % (onde, segundos)
            agora = robo.janelas()
            inserir = inserir_de(robo, janela)
            if inserir is None:
                contas.falta("trocada", aqui, "\"Inserir\" não voltou depois do registro desistido", robo.foto(aqui))
                break
            d.clica_espera_e_digita(robo, inserir, segundos, TEXTO, ms) if segundos else d.clica_e_digita(robo, inserir, TEXTO, ms)
            lido = le(robo, foco, agora, janela)
            texto = confere(robo, foco, contas, aqui, lido, agora, de_novo=referencia is None, referencia=referencia)
            if referencia is None:
                referencia = texto if texto is not None else ""
                # What the box holds once typed again slowly is what each later typing must show.
            contas.conta("digitações depois do Inserir")
            cancela_registro(robo, janela, principal, agora)
        fecha_tudo(robo, principal)


# ---- what the ribbon and the hub open ----

def alvos_da_faixa(robo, principal, contas):
    """Every button of every ribbon tab (those its "»" folds too) and every item of a menu a button drops,
    in the order a user reads them: (caption, tab, button, item or None)."""
    alvos, vistos = [], set()
    faltas = []
    for aba in [robo.nome_de(a) for a in robo.todos(principal, "page tab") if v_na_barra(a)]:
        if aba in v.ABAS_SEM_JANELA:
            continue
        robo.clica(aba, "page tab", principal)
        time.sleep(0.5)
        for botao in v.botoes_da_aba(robo, principal, aba, faltas):
            nome = robo.nome_de(botao)
            legenda = "%s › %s" % (aba, nome.replace("\n", " "))
            if nome in v.SEM_JANELA or legenda in vistos:
                continue
            vistos.add(legenda)
            itens = v.itens_do_menu(robo, botao, principal, faltas)
            if not itens:
                alvos.append((legenda, aba, nome, None))
            for item in itens:
                alvos.append(("%s › %s" % (legenda, item), aba, nome, item))
    for f in faltas:
        contas.falta("faixa", "ribbon", f, "")
    return alvos


def v_na_barra(aba):
    try:
        aba.queryComponent()
        return True
    except NotImplementedError:
        return False


def aperta_na_faixa(robo, principal, aba, nome, item):
    def aperta_e_digita(texto, ms):
        robo.clica(aba, "page tab", principal)
        botao = robo.espera(nome, "push button", principal, habilitado=True)
        if item is None:
            d.clica_e_digita(robo, botao, texto, ms)
            return
        itens = robo.itens_do_menu(botao, aperta=lambda: v.solta(robo, botao))
        alvo = next(i for i in itens if robo.nome_de(i) == item)
        d.clica_e_digita(robo, alvo, texto, ms)
    return aperta_e_digita


def aperta_no_hub(robo, principal, familia, nome):
    def aperta_e_digita(texto, ms):
        rel.hub(robo, principal)
        cabecalho = robo.espera(familia, "check box", principal)
        if not robo.estado(cabecalho, robo.a.STATE_CHECKED):
            robo.clica(cabecalho)
        botao = robo.espera(nome, "push button", principal, habilitado=True)
        robo.rola_ate(botao)
        d.clica_e_digita(robo, botao, texto, ms)
    return aperta_e_digita


# ---- the planted faults ----

def plantadas(robo, contas_reais):
    """The planted faults' program on this screen, each window swept as the program's are: each must give
    the fault it plants. The accessibility tree read is the planted program's while it runs."""
    programa = os.path.join(robo.build, "tests", "robo", "quorvane-plantada")
    env = dict(os.environ)
    env.update(robo.tela.env)
    env.update({"LANG": "pt_BR.UTF-8", "LC_ALL": "pt_BR.UTF-8", "QT_QPA_PLATFORM": "xcb", "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    processo = subprocess.Popen([programa], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    app_real = robo.app

    def app_plantado():
        desk = robo.a.Registry.getDesktop(0)
        return next((a for a in robo._filhos(desk) if robo.nome_de(a) == "plantada"), None)

    robo.app = app_plantado
    recusadas = []
    try:
        principal = robo.espera("Plantada", "filler", prazo=60)
        foco = Foco(robo)
        for janela, classe in (("Chaves Plantadas", "trocada"), ("Código Plantado", "trocada")):
            contas = Contas()
            with robo.passo("falta plantada: " + janela):
                def aperta_e_digita(texto, ms, janela=janela):
                    d.clica_e_digita(robo, robo.espera(janela, "push button", principal), texto, ms)
                varre_janela(robo, foco, contas, principal, janela, aperta_e_digita)
            achadas = [f for f in contas.faltas if f.startswith(classe)]
            print("plantada %s: %d faltas: %s" % (janela, len(contas.faltas), "; ".join(contas.faltas)), flush=True)
            if achadas:
                recusadas.append(janela)
            else:
                contas_reais.falta("plantada não recusada", janela, "a varredura não achou a falta plantada", robo.foto(janela))
    finally:
        robo.app = app_real
        processo.terminate()
        try:
            processo.wait(10)
        except subprocess.TimeoutExpired:
            processo.kill()
    contas_reais.conta("faltas plantadas recusadas", len(recusadas))


def caminho(robo):
    robo.build = robo.inst.build
    contas = Contas()
    if robo.parte == 1:
        plantadas(robo, contas)
    robo.entra()
    principal = robo.espera(re.compile(r"Quorvane.*"), "frame")
    foco = Foco(robo)
    with robo.passo("a faixa: cada botão e cada item de menu"):
        alvos = alvos_da_faixa(robo, principal, contas)
    with robo.passo("o Relatório: cada relatório da árvore"):
        relatorios = [(familia, nome) for familia, nomes in rel.arvore_do_hub(robo, principal) for nome in nomes]
    todos = [(legenda, aperta_na_faixa(robo, principal, aba, nome, item), False) for legenda, aba, nome, item in alvos]
    todos += [("Relatório › %s › %s" % (familia, nome), aperta_no_hub(robo, principal, familia, nome), True)
              for familia, nome in relatorios]
    contas.conta("botões e itens da faixa", len(alvos))
    contas.conta("relatórios da árvore", len(relatorios))
    # Split in parts that run side by side, the windows dealt out in turn.
    parte = [a for i, a in enumerate(todos) if i % robo.partes == robo.parte - 1]
    print("parte %d de %d: %d das %d janelas" % (robo.parte, robo.partes, len(parte), len(todos)), flush=True)
    for legenda, aperta_e_digita, no_hub in parte:
        with robo.passo(legenda):
            try:
                varre_janela(robo, foco, contas, principal, legenda, aperta_e_digita, no_hub)
            except Exception as e:  # noqa: BLE001 - a window the sweep could not walk is a fault of its own
                contas.falta("não varrida", legenda, "%s: %s" % (type(e).__name__, e), robo.foto(legenda + " falhou"))
                fecha_tudo(robo, principal)
    linhas = ["%s\t%d" % (k, n) for k, n in sorted(contas.n.items())]
    print("contagens da parte %d de %d:\n  %s" % (robo.parte, robo.partes, "\n  ".join(linhas)), flush=True)
    with open(os.path.join(robo.pasta, "contagens.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(linhas) + "\n")
    with open(os.path.join(robo.pasta, "faltas.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(contas.faltas) + "\n")
    if contas.faltas:
        raise r.Falha("%d faltas na varredura da digitação (todas em %s):\n  %s" % (
            len(contas.faltas), os.path.join(robo.pasta, "faltas.txt"), "\n  ".join(contas.faltas)))


if __name__ == "__main__":
    r.principal(caminho)

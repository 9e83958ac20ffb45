"""The sweep: every enabled button of every ribbon tab, pressed on a fresh install as a new user presses it.

Each ribbon must fit the screen (what does not fit folds into its "»" button, whose commands are pressed too).
Each window it opens must open, lie inside the screen with every field, button and grid column inside it
(no form that scrolls, no column past its grid's edge; a ribbon's menu in one column), speak Portuguese (no English caption and no raw
field name where a user reads), ask before throwing away what was typed into it when Escape is pressed,
and close. Every fault is gathered and the road fails at its end with the whole list, so one run shows
them all.
"""
import os
import re
import time

import robo as r

# English a user would see in place of Portuguese: Qt's own buttons and common captions. Whole words,
# matched case-sensitively as captions are written.
INGLES = {"Cancel", "Open", "Save", "Close", "Apply", "Yes", "No", "Discard", "Delete", "Edit", "New", "Print",
          "Help", "Search", "File", "Name", "Date", "Value", "Reset", "Retry", "Abort", "Ignore", "Warning",
          "Error", "Information", "Question", "Select", "Filter", "Loading", "Next", "Back", "Finish", "Export",
          "Preview", "Page", "Zoom", "Today", "Clear", "Copy", "Paste", "Cut", "Undo", "Redo", "Insert", "Remove",
          "Add", "Options", "Settings", "Show", "Hide", "Total", "Status"}
# "Total" and "Status" are written the same way in Portuguese; they are kept out of the check below.
INGLES -= {"Total", "Status"}

# Captions read by the user: what a raw field name looks like there (an identifier with an underscore,
# or one upper-case word run together with no accent and no space, as columns are named in the database).
CAMPO_CRU = re.compile(r"[A-Za-z]+_[A-Za-z0-9_]+|[A-Z]{12,}")
PAPEIS_LEGENDA = {"label", "push button", "check box", "radio button", "page tab", "column header", "table column header",
                  "frame", "dialog", "menu item", "toggle button"}

# Buttons that do not open a window of their own: they act on the session.
SEM_JANELA = {"Sair", "Trocar Usuário", "Trocar Empresa", "Minimizar"}
# The tab whose buttons act on the report chosen in the hub docked below it (the report road walks it).
ABAS_SEM_JANELA = {"Relatório"}
# Buttons that answer with a message rather than a window on a fresh install, as they should: an event
# sent only after the user confirms it, an export with nothing to export. The message must be this one;
# it is answered with its default button (the question's "Não").
RESPOSTAS = {
    "Documentos Fiscais › Prestação em Desacordo(Tomador)": "Deseja realmente executar a operação?",
    "Utilitários › Dados Balança": "Não há produtos para balança!",
}
# How many times the sweep presses Escape to walk back from the typed field to the first one.
ESCAPES_ATE_O_PRIMEIRO_CAMPO = 12
# A person's pause between two presses of Escape: longer than a run of typing's gap between keys.
PAUSA_ENTRE_ESCAPES = 1.0
# The answers that throw typed work away, in the program's questions.
DESCARTA = ("Sim", "Descartar", "Fechar sem Salvar", "Não Salvar", "Cancelar Edição")


def palavras_inglesas(texto):
    return sorted({p for p in re.findall(r"[A-Za-z]+", texto) if p in INGLES})


def confere_legendas(robo, janela):
    faltas = []
    for o in robo.todos(janela, filtro=lambda o: robo.papel(o) in PAPEIS_LEGENDA):
        nome = robo.nome_de(o).strip()
        if not nome:
            continue
        ingles = palavras_inglesas(nome)
        if ingles:
            faltas.append("inglês %s em %s %r" % (ingles, robo.papel(o), nome))
        for m in CAMPO_CRU.findall(nome):
            if "@" in nome or "/" in nome or "." in m:
                continue
            faltas.append("nome de campo %r em %s %r" % (m, robo.papel(o), nome))
    return faltas


def cabe(robo, janela):
    x, y, w, h = janela.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    if x < 0 or y < 0 or x + w > robo.largura or y + h > robo.altura:
        return "não cabe na tela %dx%d: ocupa %d,%d %dx%d" % (robo.largura, robo.altura, x, y, w, h)
    return None


def extensao(robo, o):
    try:
        return o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    except Exception:  # noqa: BLE001 - a widget gone from the bus has no place
        return None


# What a user reads or presses on a form: each must lie whole inside its window and the screen. The items
# of a list, a table or a menu scroll within it by nature and are left out; a grid's columns have a check
# of their own.
# A tab bar narrower than its tabs keeps its arrows, every page a click away: its tabs are left out too.
PAPEIS_DO_FORMULARIO = {"push button", "toggle button", "check box", "radio button", "text", "password text",
                        "combo box", "spin button", "label", "slider", "date editor"}
DENTRO_DE_LISTA = {"table", "tree table", "list", "tree", "menu", "popup menu", "menu bar", "list box"}


def _em_lista(robo, o):
    pai = getattr(o, "parent", None)
    for _ in range(40):
        if pai is None:
            return False
        if robo.papel(pai) in DENTRO_DE_LISTA:
            return True
        pai = getattr(pai, "parent", None)
    return False


def fora_da_janela(robo, janela, onde):
    """The widgets of the form whose rectangle leaves the window or the screen (a ribbon's button past the
    edge, a field below the window's foot that a scroll bar has to bring), one fault each, by caption."""
    ext = extensao(robo, janela)
    if ext is None:
        return []
    jx, jy, jw, jh = ext
    x0, y0 = max(0, jx), max(0, jy)
    x1, y1 = min(robo.largura, jx + jw), min(robo.altura, jy + jh)
    faltas = []
    for o in robo.todos(janela, filtro=lambda o: robo.papel(o) in PAPEIS_DO_FORMULARIO):
        e = extensao(robo, o)
        if e is None or e[2] <= 0 or e[3] <= 0:
            continue
        x, y, w, h = e
        if x >= x0 and y >= y0 and x + w <= x1 and y + h <= y1:
            continue
        if _em_lista(robo, o):
            continue
        nome = robo.nome_de(o).replace("\n", " ") or robo.texto(o)[:30]
        faltas.append("%s: %s %r fora da janela ou da tela (ocupa %d,%d %dx%d; a janela, %d,%d %dx%d)" % (
            onde, robo.papel(o), nome, x, y, w, h, jx, jy, jw, jh))
    return faltas


def colunas_fora(robo, janela, onde):
    """The grid columns whose header lies past the grid's right edge, where the user scrolls sideways to
    read them."""
    faltas = []
    for grade in robo.todos(janela, filtro=lambda o: robo.papel(o) in ("table", "tree table")):
        e = extensao(robo, grade)
        if e is None or e[2] <= 0:
            continue
        gx, _, gw, _ = e
        for c in robo._filhos(grade):
            if robo.papel(c) not in ("column header", "table column header") or not robo.visivel(c):
                continue
            ce = extensao(robo, c)
            if ce is None or ce[2] <= 0 or not robo.nome_de(c).strip():
                continue
            if ce[0] + ce[2] > gx + gw or ce[0] < gx:
                faltas.append("%s: a coluna %r passa da borda da grade (vai até %d; a grade, até %d)" % (
                    onde, robo.nome_de(c), ce[0] + ce[2], gx + gw))
    return faltas


def menus_da_janela(robo, janela, onde):
    """The menus the window's own ribbon drops (Opções CT-e), each in one column; each closed again."""
    faltas = []
    for botao in robo.todos(janela, filtro=lambda o: robo.papel(o) == "push button" and robo.habilitado(o)
                            and solta_menu(o)):
        nome = robo.nome_de(botao).replace("\n", " ")
        try:
            itens = robo.itens_do_menu(botao, aperta=lambda: robo.clica(botao))
        except r.Falha:
            faltas.append("%s: o menu de %r não abriu" % (onde, nome))
            continue
        faltas.extend(menu_em_colunas(robo, itens, "%s › %s" % (onde, nome)))
        robo.tecla("Escape")
    return faltas


def menu_em_colunas(robo, itens, onde):
    """A menu taller than the screen, which Qt lays out in a second column: its items do not share one x."""
    xs = set()
    for i in itens:
        e = extensao(robo, i)
        if e is not None and e[2] > 0:
            xs.add(e[0])
    if len(xs) > 1:
        return ["%s: o menu ocupa %d colunas" % (onde, len(xs))]
    return []


def editores_livres(robo, janela):
    """The empty editors of the window a user can type into, in reading order."""
    def livre(o):
        return (robo.papel(o) == "text" and robo.habilitado(o) and robo.estado(o, robo.a.STATE_EDITABLE)
                and not robo.estado(o, robo.a.STATE_READ_ONLY) and not robo.texto(o).strip())
    return robo.todos(janela, filtro=livre)


def editor_livre(robo, janela):
    achados = editores_livres(robo, janela)
    return achados[0] if achados else None


def pergunta(robo, antes, prazo=8):
    try:
        return robo.espera_janela_nova(antes, prazo)
    except r.Falha:
        return None


def fecha_com_esc(robo, janela, legenda, faltas):
    """Escape over typed work asks before throwing it away; answered so, the window closes.

    Typed work is what a user typed into a record opened with Inserir (in the window, or in the window
    Inserir opens); a window with no Inserir is only to close on Escape."""
    inserir = robo.acha("Inserir", "push button", janela)
    editor = None
    if inserir is not None and robo.habilitado(inserir):
        antes = robo.janelas()
        robo.clica(inserir)
        fim = time.monotonic() + 10
        while editor is None and time.monotonic() < fim:
            time.sleep(0.3)
            novas = [j for j in robo.janelas() if not any(j == a for a in antes)]
            if novas and robo.papel(novas[-1]) == "alert":
                faltas.append("%s: Inserir mostrou uma mensagem: %s" % (legenda, robo.arvore(novas[-1]).replace("\n", " ")))
                robo.foto(legenda + " inserir mensagem")
                robo.tecla("Return")
                break
            alvo = novas[-1] if novas else janela
            editor = editor_livre(robo, alvo)
        if editor is not None:
            # The first editor that takes what is typed (a code the program numbers itself takes nothing).
            for candidato in editores_livres(robo, alvo)[:6]:
                editor = candidato
                robo.foca(editor)
                robo.escreve("123")
                if robo.texto(editor).strip():
                    break
            robo.foto(legenda + " digitado")
            # The record's form, as Inserir opened it, fits too: no field below the window's foot.
            faltas.extend(fora_da_janela(robo, alvo, legenda + " (Inserir)"))
            faltas.extend(colunas_fora(robo, alvo, legenda + " (Inserir)"))
    antes = robo.janelas()
    robo.tecla("Escape")
    if editor is not None and robo.texto(editor).strip():
        q = pergunta(robo, antes)
        # A window whose Escape walks its fields back (as Shift+Tab) closes, asking, from its first
        # field: the user presses Escape again until there.
        for _ in range(ESCAPES_ATE_O_PRIMEIRO_CAMPO):
            if q is not None or not robo.visivel(janela):
                break
            robo.tecla("Escape")
            q = pergunta(robo, antes, prazo=2)
        if q is None:
            faltas.append("%s: Esc com texto digitado fechou sem perguntar" % legenda if not robo.visivel(janela)
                          else "%s: Esc com texto digitado não perguntou nada" % legenda)
        else:
            robo.foto(legenda + " pergunta ao sair")
            faltas.extend("%s (pergunta): %s" % (legenda, f) for f in confere_legendas(robo, q))
            botao = next((b for b in (robo.acha(n, "push button", q) for n in DESCARTA) if b is not None), None)
            if botao is None:
                faltas.append("%s: a pergunta ao sair não oferece descartar: %s" % (legenda, robo.arvore(q).replace("\n", " ")))
                robo.tecla("Escape")
            else:
                robo.clica(botao)
    fim = time.monotonic() + 15
    while robo.visivel(janela) and time.monotonic() < fim:
        # Still open after its question (an edit window Inserir opened, then the list): Escape again, as a
        # user presses it again, and any further question answered to discard.
        novas = [j for j in robo.janelas() if not any(j == a for a in antes) and j != janela]
        botao = next((b for b in (robo.acha(n, "push button", novas[-1]) for n in DESCARTA) if b is not None),
                     None) if novas else None
        if botao is not None:
            robo.clica(botao)
        else:
            robo.tecla("Escape")
        time.sleep(PAUSA_ENTRE_ESCAPES)
    if robo.visivel(janela):
        faltas.append("%s: não fecha com Esc" % legenda)
        for n in ("Fechar", "Sair", "Cancelar"):
            b = robo.acha(n, "push button", janela)
            if b is not None and robo.habilitado(b):
                robo.clica(b)
                break


def botoes_da_aba(robo, principal, nome_aba, faltas):
    """The enabled buttons of the ribbon's current tab, in the order a user reads them: those of the strip,
    then those its "»" button folds away. The strip must fit the window and the screen."""
    # The tab is found again: the tab bar may rebuild its entries once a tab is chosen.
    aba = robo.espera(nome_aba, "page tab", principal)
    x0, y0, w0, h0 = aba.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    px, _, pw, _ = principal.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    limite = min(robo.largura, px + pw)

    def na_faixa(o):
        if robo.papel(o) not in ("push button", "toggle button"):
            return False
        try:
            x, y, w, h = o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        except NotImplementedError:
            # A button the program has just destroyed, still listed by the bus: not one to press.
            return False
        # Below the tab bar and within the ribbon band (about 110 px under the tabs).
        return y0 + h0 <= y <= y0 + h0 + 110 and robo.nome_de(o)

    faixa = robo.todos(principal, filtro=na_faixa)
    for o in faixa:
        x, _, w, _ = o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        if x < max(0, px) or x + w > limite:
            faltas.append("%s: o botão %r da faixa fica fora da tela (de %d a %d; a tela vai até %d)" % (
                nome_aba, robo.nome_de(o).replace("\n", " "), x, x + w, limite))
    botoes = [o for o in faixa if robo.habilitado(o) and robo.nome_de(o) != robo.DOBRA]
    for dobra in [o for o in faixa if robo.nome_de(o) == robo.DOBRA]:
        legendas = set((dobra.description or "").split("; "))
        robo.clica(dobra)
        fim = time.monotonic() + 5
        dobrados = []
        # The panel drops right under the strip: its buttons are told apart from the strip's by being
        # new on the screen, not by where they lie.
        while not dobrados and time.monotonic() < fim:
            dobrados = robo.todos(principal, filtro=lambda o: robo.papel(o) in ("push button", "toggle button")
                                  and robo.nome_de(o) in legendas and not any(o == f for f in faixa))
            time.sleep(0.1)
        robo.foto(nome_aba + " »")
        if not dobrados:
            faltas.append("%s: o botão » não mostra o que recolhe: %r" % (nome_aba, sorted(legendas)))
        faltas.extend(fora_da_janela(robo, principal, nome_aba + " › »"))
        botoes.extend(o for o in dobrados if robo.habilitado(o))
        robo.tecla("Escape")
    return botoes


def abre(robo, botao, principal, coberto):
    """With the mouse, as a user presses it; by its action when a window left open on this screen covers
    the ribbon (no window manager raises the main window) or the button is scrolled off the band."""
    if coberto:
        robo.aciona(botao)
        return
    robo.revela(botao)
    x, y, w, h = botao.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    if 0 <= x and x + w <= robo.largura:
        robo.clica(botao)
    else:
        robo.aciona(botao)


def solta_menu(botao):
    """Whether the button drops a menu of its own window (a ribbon button whose menu pops up as it is
    pressed, "Consolidação"): its one action shows the menu, and the menu is no child of it."""
    try:
        acoes = botao.queryAction()
        return any(acoes.getName(i) == "ShowMenu" for i in range(acoes.nActions))
    except Exception:  # noqa: BLE001 - a button gone from the bus, or one without actions
        return False


def solta(robo, botao):
    """Drops such a menu with the mouse (a click scrolls the band to a button past the screen's edge):
    pressed by its action the menu does not take the keyboard. Under a window left open on this screen,
    by its action all the same."""
    if len(robo.janelas()) > 1:
        robo.aciona(botao)
    else:
        robo.revela(botao)
        robo.clica(botao)


def itens_do_menu(robo, botao, principal, faltas):
    """The enabled items of the menu a ribbon button drops, closed again; none for a plain button."""
    if solta_menu(botao):
        itens = robo.itens_do_menu(botao, aperta=lambda: solta(robo, botao))
        nomes = [robo.nome_de(i) for i in itens if robo.habilitado(i) and robo.nome_de(i)]
        faltas.extend(menu_em_colunas(robo, itens, robo.nome_de(botao).replace("\n", " ")))
        robo.tecla("Escape")
        return nomes
    try:
        if robo.papel(botao) != "push button" or not any(robo.papel(c) in ("menu", "popup menu")
                                                         for c in robo._filhos(botao)):
            return []
    except Exception:  # noqa: BLE001 - a button gone from the bus drops nothing
        return []
    abre(robo, botao, principal, coberto=True)
    fim = time.monotonic() + 5
    itens = []
    while not itens and time.monotonic() < fim:
        itens = [robo.nome_de(i) for i in robo.todos(botao, "menu item") if robo.habilitado(i) and robo.nome_de(i)]
        time.sleep(0.2)
    robo.tecla("Escape")
    return itens


def escolhe_no_menu(robo, botao, principal, item):
    if solta_menu(botao):
        itens = robo.itens_do_menu(botao, aperta=lambda: solta(robo, botao))
        robo.aciona(next(i for i in itens if robo.nome_de(i) == item))
        return
    abre(robo, botao, principal, coberto=True)
    robo.aciona(robo.espera(item, "menu item", botao, prazo=10, habilitado=True))


def confere(robo, legenda, aperta, faltas):
    """Presses (aperta) what opens the window, then checks it opens, fits, reads in Portuguese, asks
    before discarding and closes; whatever it left open is closed before the next one."""
    antes = robo.janelas()
    print("abre " + legenda, flush=True)
    aperta()
    try:
        janela = robo.espera_janela_nova(antes, prazo=30)
    except r.Falha:
        faltas.append("%s: nenhuma janela abriu" % legenda)
        robo.foto(legenda + " nada abriu")
        return
    # A window that opens with a message over it (a wait screen, a warning) is read as the user reads it.
    fim = time.monotonic() + 1.5
    while time.monotonic() < fim:
        novas = [j for j in robo.janelas() if not any(j == a for a in antes)]
        if novas and novas[-1] != janela:
            janela = novas[-1]
        time.sleep(0.3)
    robo.foto(legenda)
    if robo.papel(janela) == "alert":
        if not robo.todos(janela, "label", lambda o: robo.nome_de(o) == RESPOSTAS.get(legenda)):
            faltas.append("%s: abriu uma mensagem: %s" % (legenda, robo.arvore(janela).replace("\n", " ")))
        robo.tecla("Return")
        robo.espera_sumir(janela)
        return
    f = cabe(robo, janela)
    if f:
        faltas.append("%s: %s" % (legenda, f))
    faltas.extend(fora_da_janela(robo, janela, legenda))
    faltas.extend(colunas_fora(robo, janela, legenda))
    faltas.extend(menus_da_janela(robo, janela, legenda))
    faltas.extend("%s: %s" % (legenda, f) for f in confere_legendas(robo, janela))
    fecha_com_esc(robo, janela, legenda, faltas)
    # Whatever the window left open (a second window, a message) is closed before the next button.
    # Escape pressed again after a pause, as a person presses it once the box is read: presses closer
    # together are one run of typing, which a box that came up under it keeps for the field.
    fim = time.monotonic() + 10
    while len(robo.janelas()) > len(antes) and time.monotonic() < fim:
        robo.tecla("Escape")
        time.sleep(PAUSA_ENTRE_ESCAPES)
    restantes = [j for j in robo.janelas() if not any(j == a for a in antes)]
    if restantes:
        robo.foto(legenda + " ficou aberta")
        # Left open on this screen (there is no window manager to close it): the next button is
        # pressed over it, as long as it does not hold the main window modal.


def varredura(robo):
    robo.entra()
    principal = robo.espera(re.compile(r"Quorvane.*"), "frame")
    faltas = []
    x, y, w, h = principal.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    if robo.parte == 1 and (w < robo.largura or h < robo.altura):
        faltas.append("janela principal: não ocupa a tela %dx%d: ocupa %d,%d %dx%d" % (robo.largura, robo.altura, x, y, w, h))
    def na_barra(aba):
        # A tab the company does not use (the church's, for a company that is none) is hidden from the
        # bar: it has no place on the screen to read.
        try:
            aba.queryComponent()
            return True
        except NotImplementedError:
            return False
    abas = [robo.nome_de(a) for a in robo.todos(principal, "page tab") if na_barra(a)]
    # Split in parts that run side by side, the tabs are dealt out in turn (their sizes differ much).
    abas = [a for i, a in enumerate(abas) if i % robo.partes == robo.parte - 1]
    vistos = set()
    for nome_aba in abas:
        if nome_aba in ABAS_SEM_JANELA:
            continue
        with robo.passo("aba " + nome_aba):
            aba = robo.espera(nome_aba, "page tab", principal)
            if len(robo.janelas()) > 1:
                robo.aciona(aba)
            else:
                robo.clica(aba)
            fim = time.monotonic() + 20
            while not robo.estado(aba, robo.a.STATE_SELECTED) and time.monotonic() < fim:
                time.sleep(0.1)
        try:
            botoes = botoes_da_aba(robo, principal, nome_aba, faltas)
        except Exception as e:  # noqa: BLE001 - a tab whose buttons cannot be read is a fault of its own
            faltas.append("%s: os botões da aba não se leem: %s" % (nome_aba, type(e).__name__))
            continue
        for botao in botoes:
            legenda = "%s › %s" % (nome_aba, robo.nome_de(botao).replace("\n", " "))
            if robo.nome_de(botao) in SEM_JANELA or legenda in vistos:
                continue
            vistos.add(legenda)
            itens = itens_do_menu(robo, botao, principal, faltas)
            if not itens:
                confere(robo, legenda, lambda: abre(robo, botao, principal, coberto=len(robo.janelas()) > 1), faltas)
                continue
            # A button that drops a menu: each item of it is a window of its own.
            for item in itens:
                legenda_item = "%s › %s" % (legenda, item)
                vistos.add(legenda_item)
                confere(robo, legenda_item, lambda item=item: escolhe_no_menu(robo, botao, principal, item), faltas)
    print("%d botões abertos" % len(vistos), flush=True)
    # The whole list beside the screenshots, for whoever reads a failed sweep.
    with open(os.path.join(robo.pasta, "faltas.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(faltas) + "\n")
    if faltas:
        raise r.Falha("%d faltas na varredura (todas em %s):\n  " % (len(faltas), os.path.join(robo.pasta, "faltas.txt"))
                      + "\n  ".join(faltas))


if __name__ == "__main__":
    r.principal(varredura)

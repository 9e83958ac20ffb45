"""Typing at once is never lost: keys typed the moment a click or a key starts something reach the field
the user meant, at a person's pace (40 and 120 ms a key), on a fresh install.

- Cadastro › Produtos: Alt+I ("Inserir") and the name at once: every letter is in "Descrição". The
  product is completed and saved, the install's first.
- "Inserir" pressed and the name typed at once, at 40 and at 120 ms a key: the question about reusing
  the last product comes up meanwhile. The keys answer nothing (a space among them would press its "Não"):
  the question waits for the user, and once it is answered the whole name is in "Descrição".
- Movimento › Pedido: "Inserir" and the recipient's code typed at once, then Tab: the code is in the
  order's first field and the recipient's name beside it.
- Relatório › Títulos a Receber: the client's code typed in its filter and Tab, as Enter would take it:
  the client's name shows beside the code.

And, at 40 and at 120 ms a key, each of them:

- A window the ribbon opens, typed into at once: Produtos (its list's search box shown), Títulos a Receber
  and Títulos a Pagar (the list alone, its search box opened by the keys): the whole text is in the
  search box, and no record was started (a space would have pressed "Inserir").
- "Inserir" in Produtos, the name typed 0.3 s and 0.6 s after the click, once the reuse question is up:
  the keys of that run are kept for "Descrição".
- Títulos a Receber and a Pagar: "Inserir", then the person's code, Tab, the title's number, Tab, its
  description, typed at once: each in its own box (Tab passes the read-only name and the "…" button).
- Atualização Rápida de Preço and the Pix charges' client filter: a code and Tab take the code.
- "Inserir" after an insertion given up: the code typed at once goes to the first field, not to the last
  one used.
- Pessoas: a CNPJ imported from the Receita Federal's stand-in; what is typed next goes on in the next
  box, not onto the end of the imported name.
- NF-e: "Inserir" opens the numbering dialog of a new install, and the number typed at once replaces
  its proposed "1".
- Escape on a record goes back one field, and the window stays open.
- The client's look-up opened from its "…" button, a name typed at once and Enter: it is searched by
  name.
- A date typed in part ("1512") over 01/06/2026 keeps the old year: 15/12/2026.
"""
import re
import time

import principal as p
import robo as r

NOME = "SABAO EM PO"


def digita(robo, texto, ms):
    """Typed as a person types, `ms` a key, the keys going wherever the program sends them."""
    robo._x("type", "--delay", str(ms), "--", texto)


def tecla_e_digita(robo, tecla, texto, ms):
    """A key (Alt+I) and the text right after it, with no pause between them: one run of X events, as a
    person types the name the moment the key is down."""
    robo._x("key", tecla, "type", "--delay", str(ms), "--", texto)


def clica_e_digita(robo, botao, texto, ms):
    """A press on the button and the text right after it, with no pause between them: the mouse on the
    button's middle, as robo.clica presses, and the keys in the same run of X events."""
    robo.revela(botao)
    x, y = robo.centro(botao)
    robo._x("mousemove", "--sync", str(x), str(y), "click", "1", "type", "--delay", str(ms), "--", texto)


def clica_espera_e_digita(robo, botao, segundos, texto, ms):
    """A press on the button and, `segundos` after it, the text: a question the press brings is up by
    then, and the keys come in one run with the press, as a person who clicked and types without looking."""
    robo.revela(botao)
    x, y = robo.centro(botao)
    robo._x("mousemove", "--sync", str(x), str(y), "click", "1", "sleep", str(segundos),
            "type", "--delay", str(ms), "--", texto)


def focado(robo, janela):
    achados = robo.todos(janela, filtro=lambda o: robo.estado(o, robo.a.STATE_FOCUSED))
    return achados[-1] if achados else None


def le_focado(robo, janela, esperado, onde, prazo=10):
    """The box with the cursor reads `esperado` once the keys have arrived: the keys went where the
    cursor is, all of them."""
    fim = time.monotonic() + prazo
    while True:
        o = focado(robo, janela)
        lido = robo.texto(o).strip() if o is not None else None
        if lido == esperado and robo.papel(o) == "text":
            return o
        if time.monotonic() > fim:
            robo.foto(onde)
            raise r.Falha("%s: o cursor está em %s %r, que mostra %r, não %r" % (
                onde, robo.papel(o) if o is not None else "nada", robo.nome_de(o) if o is not None else "",
                lido, esperado))
        time.sleep(0.2)


def ao_lado_de(robo, o, papel, raiz):
    """The first widget of that role right of `o`, on its line (the code box a check box turns on)."""
    ox, oy, ow, oh = o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    meio = oy + oh // 2
    achados = []
    for c in robo.todos(raiz, papel):
        x, y, w, h = c.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        if x >= ox + ow and y <= meio <= y + h:
            achados.append((x, c))
    if not achados:
        raise r.Falha("não há %s ao lado de %r" % (papel, robo.nome_de(o)))
    return min(achados, key=lambda par: par[0])[1]


def fecha(robo, janela):
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def le(robo, nome, esperado, onde, prazo=10):
    """The editor named so reads `esperado` once the keys have arrived."""
    p.le_texto(robo, nome, esperado, onde, prazo=prazo)


def produto_por_alt_i(robo, principal):
    with robo.passo("Cadastro › Produtos"):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos", inserir=False)
    with robo.passo("Alt+I e o nome digitado em seguida"):
        tecla_e_digita(robo, "alt+i", NOME, 40)
        le(robo, "Descrição", NOME, produtos)
    # The rest of the product as the main road types it, saved: the install's first product.
    p.produto_digitado(robo, produtos)
    with robo.passo("o primeiro produto salvo"):
        p.salva(robo, produtos, "Produtos")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    return produtos


def cancela(robo, registro):
    """Cancelar over the new record, and the question that follows answered "Sim"."""
    antes = robo.janelas()
    robo.clica("Cancelar", "push button", registro)
    p.responde(robo, antes, "Deseja cancelar a operação?", "Sim")
    robo.espera("Inserir", "push button", registro)


def nome_durante_a_pergunta(robo, produtos, ms):
    with robo.passo("Inserir e o nome digitado em seguida, %d ms por tecla" % ms):
        antes = robo.janelas()
        clica_e_digita(robo, robo.espera("Inserir", "push button", produtos, habilitado=True), NOME, ms)
        # The question came while the name was typed: the keys left it unanswered.
        fim = time.monotonic() + 20
        while True:
            perguntas = [m for m in p.mensagens(robo, antes)
                         if robo.acha("Deseja reaproveitar dados do último produto cadastrado?", "label", m)]
            if perguntas:
                break
            if time.monotonic() > fim:
                raise r.Falha("a pergunta sobre o último produto não ficou na tela: as teclas a responderam, ou "
                              "ela não veio (Descrição: %r)" % robo.texto(robo.espera("Descrição", "text", produtos)))
            time.sleep(0.2)
        robo.foto_do_passo()
        robo.clica("Não", "push button", perguntas[-1])
        robo.espera_sumir(perguntas[-1])
        le(robo, "Descrição", NOME, produtos)
    cancela(robo, produtos)


def janela_digitada_ao_abrir(robo, principal, aba, botao, ms):
    """The window's button pressed and a text typed at once: it all reaches the box the window opens in
    (its list's search box), and starts nothing."""
    with robo.passo("%s › %s e o texto digitado em seguida, %d ms por tecla" % (aba, botao, ms)):
        robo.clica(aba, "page tab", principal)
        antes = robo.janelas()
        clica_e_digita(robo, robo.espera(botao, "push button", principal, habilitado=True), NOME, ms)
        janela = robo.espera_janela_nova(antes)
        le_focado(robo, janela, NOME, botao)
        if robo.acha("Salvar", "push button", janela) is not None:
            raise r.Falha("%s: as teclas começaram um registro novo" % botao)
    fecha(robo, janela)


def pergunta_na_tela(robo, antes, texto, janela, campo):
    """The question a press brought, still up once the keys were typed: they left it unanswered."""
    fim = time.monotonic() + 20
    while True:
        perguntas = [m for m in p.mensagens(robo, antes) if robo.acha(texto, "label", m)]
        if perguntas:
            return perguntas[-1]
        if time.monotonic() > fim:
            raise r.Falha("a pergunta %r não ficou na tela: as teclas a responderam, ou ela não veio (%s: %r)" % (
                texto, campo, robo.texto(robo.espera(campo, "text", janela))))
        time.sleep(0.2)


def nome_depois_da_pergunta(robo, principal, segundos, ms):
    """ "Inserir" in Produtos and the name typed `segundos` after the click: the question about reusing the
    last product is up when the first key comes; the keys of that run are the name's."""
    nome = "CAFE TORRADO 500G"
    produtos = p.abre(robo, principal, "Cadastro", "Produtos", inserir=False)
    with robo.passo("Inserir e o nome digitado %.1f s depois, %d ms por tecla" % (segundos, ms)):
        antes = robo.janelas()
        clica_espera_e_digita(robo, robo.espera("Inserir", "push button", produtos, habilitado=True), segundos, nome, ms)
        pergunta = pergunta_na_tela(robo, antes, "Deseja reaproveitar dados do último produto cadastrado?", produtos,
                                    "Descrição")
        robo.foto_do_passo()
        robo.clica("Não", "push button", pergunta)
        robo.espera_sumir(pergunta)
        le(robo, "Descrição", nome, produtos)
    cancela(robo, produtos)
    fecha(robo, produtos)


def titulo_digitado_em_seguida(robo, principal, botao, pessoa, ms):
    """ "Inserir", then the person's code, Tab, the number, Tab, the description, typed at once: each in
    its box, the person's name beside its code."""
    titulos = p.abre(robo, principal, "Financeiro", botao, inserir=False)
    with robo.passo("%s: Inserir e o título digitado em seguida, %d ms por tecla" % (botao, ms)):
        clica_e_digita(robo, robo.espera("Inserir", "push button", titulos, habilitado=True), "1\tF-7\tDesc", ms)
        le(robo, "Nº do Título", "F-7", titulos)
        le(robo, "Descrição", "Desc", titulos)
        le(robo, pessoa, "1", titulos)
        p.espera_texto(robo, "CLIENTE ROBO LTDA", titulos)
    cancela(robo, titulos)
    fecha(robo, titulos)


def inserir_depois_de_desistir(robo, principal, ms):
    """A record given up with the cursor in its third field; "Inserir" again and a code typed at once:
    the code is in the first field."""
    titulos = p.abre(robo, principal, "Financeiro", "Títulos a Receber")
    with robo.passo("Inserir depois de um registro desistido, %d ms por tecla" % ms):
        robo.foca("Descrição", "text", titulos)
        cancela(robo, titulos)
        clica_e_digita(robo, robo.espera("Inserir", "push button", titulos, habilitado=True), "1", ms)
        le(robo, "Cliente", "1", titulos)
        le(robo, "Descrição", "", titulos)
    cancela(robo, titulos)
    fecha(robo, titulos)


def escape_volta_um_campo(robo, principal):
    titulos = p.abre(robo, principal, "Financeiro", "Títulos a Receber")
    with robo.passo("Escape num registro: o cursor volta um campo, a janela fica"):
        antes = robo.janelas()
        robo.foca("Descrição", "text", titulos)
        robo.tecla("Escape")
        o = robo.espera("Nº do Título", "text", titulos)
        fim = time.monotonic() + 10
        while not robo.estado(o, robo.a.STATE_FOCUSED):
            if time.monotonic() > fim:
                raise r.Falha("Escape não levou o cursor ao campo anterior (está em %r)" % robo.nome_de(focado(robo, titulos)))
            time.sleep(0.2)
        if p.mensagens(robo, antes) or not robo.visivel(titulos):
            raise r.Falha("Escape perguntou ou fechou a janela")
    cancela(robo, titulos)
    fecha(robo, titulos)


def data_em_parte(robo, principal):
    titulos = p.abre(robo, principal, "Financeiro", "Títulos a Receber")
    with robo.passo("uma data digitada em parte sobre outra guarda o ano dela"):
        vencimento = robo.foca(robo.ao_lado("Vencimento", "spin button", titulos))
        digita(robo, "01062026", 40)
        robo.tecla("Tab")
        robo.foca(vencimento)
        digita(robo, "1512", 40)
        robo.tecla("Tab")
        fim = time.monotonic() + 10
        while robo.texto(vencimento).strip() != "15/12/2026":
            if time.monotonic() > fim:
                raise r.Falha("\"1512\" sobre 01/06/2026 deu %r, não 15/12/2026" % robo.texto(vencimento))
            time.sleep(0.2)
    cancela(robo, titulos)
    fecha(robo, titulos)


def pesquisa_pelo_nome(robo, principal, ms):
    """The client's look-up from the button in its box, a name typed at once and Enter: the name is
    searched."""
    titulos = p.abre(robo, principal, "Financeiro", "Títulos a Receber")
    with robo.passo("a pesquisa do cliente pelo nome digitado em seguida, %d ms por tecla" % ms):
        antes = robo.janelas()
        cliente = robo.ao_lado("Cliente", "text", titulos)
        x, y, w, h = cliente.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        # The look-up's button, in the box's end.
        # Enter by its own key, pressed right after: xdotool types a line break through a spare key it binds
        # for the moment, and takes every word after "type" for text.
        robo._x("mousemove", "--sync", str(x + w - 10), str(y + h // 2), "click", "1",
                "type", "--delay", str(ms), "CLIENTE")
        robo._x("key", "Return")
        pesquisa = robo.espera_janela_nova(antes, prazo=30)
        robo.espera("CLIENTE ROBO LTDA", "table cell", pesquisa, prazo=30)
        robo.clica("Cancelar", "push button", pesquisa)
        robo.espera_sumir(pesquisa)
    cancela(robo, titulos)
    fecha(robo, titulos)


def atualizacao_rapida(robo, principal, ms):
    produtos = p.abre(robo, principal, "Cadastro", "Produtos", inserir=False)
    with robo.passo("Atualização rápida de preço: o código e Tab, %d ms por tecla" % ms):
        antes = robo.janelas()
        robo.menu("Opções Produto", "Atualizar Preço Venda (Rápida)", produtos)
        dialogo = robo.espera_janela_nova(antes)
        # The install's first product: code 1, then Tab; the new price typed at once is the price's.
        digita(robo, "1\t9,99", ms)
        p.espera_texto(robo, "CAFE TORRADO ROBO", dialogo)
        le_focado(robo, dialogo, "9,99", "o novo preço")
        robo.clica("Sair", "push button", dialogo)
        robo.espera_sumir(dialogo)
    fecha(robo, produtos)


def pix_pelo_codigo(robo, principal, ms):
    with robo.passo("Pix Cobrança: o código do cliente e Tab no filtro, %d ms por tecla" % ms):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pix Cobrança", "push button", principal)
        pix = robo.espera_janela_nova(antes)
        marca = robo.clica("Filtrar Cliente", "check box", pix)
        robo.foca(ao_lado_de(robo, marca, "text", pix))
        digita(robo, "1\t", ms)
        p.espera_texto(robo, "CLIENTE ROBO LTDA", pix)
    fecha(robo, pix)


def cnpj_importado(robo, principal, ms):
    pessoas = p.abre(robo, principal, "Cadastro", "Pessoas")
    with robo.passo("Pessoas: o CNPJ importado e o que se digita depois, %d ms por tecla" % ms):
        robo.espera("Salvar", "push button", pessoas)
        robo.clica("Cliente", "check box", pessoas)
        robo.preenche("CNPJ", "11222333000181", "text", pessoas)
        antes = robo.janelas()
        robo.tecla("Return")
        p.responde(robo, antes, "Deseja importar dados cadastrais", "Sim")
        le(robo, "Nome", "ACME COMERCIO DE MATERIAIS LTDA", pessoas, prazo=30)
        digita(robo, "0012345", ms)
        le(robo, "Inscrição Estadual", "0012345", pessoas)
        le(robo, "Nome", "ACME COMERCIO DE MATERIAIS LTDA", pessoas)
    cancela(robo, pessoas)
    fecha(robo, pessoas)


def numeracao_digitada_em_seguida(robo, principal, ms):
    cte = p.abre(robo, principal, "Documentos Fiscais", "NF-e", inserir=False)
    with robo.passo("NF-e: Inserir e o número digitado em seguida no diálogo da numeração, %d ms por tecla" % ms):
        antes = robo.janelas()
        clica_e_digita(robo, robo.espera("Inserir", "push button", cte, habilitado=True), "7", ms)
        dialogo = robo.espera("Digite o número e série", "dialog", prazo=30)
        le(robo, "Número", "7", dialogo)
        robo.clica("Cancelar", "push button", dialogo)
        robo.espera_sumir(dialogo)
        for m in p.mensagens(robo, antes):
            b = robo.acha("OK", "push button", m)
            if b is not None:
                robo.clica(b)
    fecha(robo, cte)


class Casos:
    """The road's cases of the keys typed at once: each runs whole; one that fails is told with its
    screen, whatever it left open is closed as a user closes it, and the road goes on to the next. The
    road fails at its end naming every case that failed."""

    def __init__(self, robo, principal):
        self.robo, self.principal, self.falhas = robo, principal, []

    def roda(self, f, *args):
        try:
            f(self.robo, self.principal, *args)
        except Exception as e:  # noqa: BLE001 - a case that fails in any way is told, and the road goes on
            foto = self.robo.foto("falha " + self.robo.passo_atual)
            self.falhas.append("%s: %s (tela: %s)" % (self.robo.passo_atual, e, foto))
            print("FALHOU no caso: %s\n  %s" % (self.robo.passo_atual, e), flush=True)
            self.limpa()

    def limpa(self):
        robo = self.robo
        for _ in range(40):
            extras = [j for j in robo.janelas() if j != self.principal]
            if not extras:
                return
            m = p.mensagens(robo, [self.principal])
            botao = None
            if m:
                botao = next((b for b in (robo.acha(n, "push button", m[-1]) for n in ("Sim", "OK", "Cancelar", "Não"))
                              if b is not None), None)
            if botao is not None:
                robo.clica(botao)
            else:
                robo.tecla("Escape")
            time.sleep(1.0)

    def fim(self):
        if self.falhas:
            raise r.Falha("%d casos falharam:\n  %s" % (len(self.falhas), "\n  ".join(self.falhas)))


def pedido_digitado_em_seguida(robo, principal):
    with robo.passo("Movimento › Pedido"):
        pedidos = p.abre(robo, principal, "Movimento", "Pedido", inserir=False)
    with robo.passo("Inserir e o código do destinatário digitado em seguida"):
        # The client saved above is the install's first person: code 1.
        clica_e_digita(robo, robo.espera("Inserir", "push button", pedidos, habilitado=True), "1", 40)
        robo.tecla("Tab")
        le(robo, "Destinatário", "1", pedidos)
        p.espera_texto(robo, "CLIENTE ROBO LTDA", pedidos)
    cancela(robo, pedidos)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)


def codigo_e_tab_no_relatorio(robo, principal):
    with robo.passo("Relatório › Títulos a Receber"):
        robo.clica("Relatório", "page tab", principal)
        voltar = robo.acha("Voltar", "push button", principal)
        if voltar is not None:
            robo.clica(voltar)
        robo.espera("Conta", "check box", principal)
        robo.clica("Títulos a Receber", "push button", principal)
        robo.espera("Confirmar", "push button", principal, habilitado=True)
    with robo.passo("o código do cliente e Tab no filtro"):
        robo.clica("Filtra Cliente", "check box", principal)
        codigo = robo.foca(robo.espera("Filtra Cliente", "text", principal, habilitado=True))
        robo.tecla("ctrl+a", "BackSpace")
        digita(robo, "1", 40)
        robo.tecla("Tab")
        le(robo, "Filtra Cliente (descrição)", "CLIENTE ROBO LTDA", principal)
        le(robo, "Filtra Cliente", "1", principal)
        if robo.estado(codigo, robo.a.STATE_FOCUSED):
            raise r.Falha("o Tab não deixou o código do cliente")


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.grupo(robo, principal)
    produtos = produto_por_alt_i(robo, principal)
    for ms in (40, 120):
        nome_durante_a_pergunta(robo, produtos, ms)
    fecha(robo, produtos)
    # The install's first person, a client who also supplies.
    p.pessoa(robo, principal, "CLIENTE ROBO LTDA", "Cliente", "11444777000161",
             mais=lambda j: robo.clica("Fornecedor", "check box", j))
    casos = Casos(robo, principal)
    for ms in (40, 120):
        for aba, botao in (("Cadastro", "Produtos"), ("Financeiro", "Títulos a Receber"), ("Financeiro", "Títulos a Pagar")):
            casos.roda(janela_digitada_ao_abrir, aba, botao, ms)
    for segundos, ms in ((0.3, 40), (0.6, 40), (0.3, 120), (0.6, 120)):
        casos.roda(nome_depois_da_pergunta, segundos, ms)
    for ms in (40, 120):
        casos.roda(titulo_digitado_em_seguida, "Títulos a Receber", "Cliente", ms)
        casos.roda(titulo_digitado_em_seguida, "Títulos a Pagar", "Fornecedor", ms)
        casos.roda(atualizacao_rapida, ms)
        casos.roda(pix_pelo_codigo, ms)
        casos.roda(inserir_depois_de_desistir, ms)
        casos.roda(cnpj_importado, ms)
        casos.roda(numeracao_digitada_em_seguida, ms)
        casos.roda(pesquisa_pelo_nome, ms)
    casos.roda(escape_volta_um_campo)
    casos.roda(data_em_parte)
    pedido_digitado_em_seguida(robo, principal)
    codigo_e_tab_no_relatorio(robo, principal)
    casos.fim()


if __name__ == "__main__":
    r.principal(caminho)

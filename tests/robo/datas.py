"""Dates and times typed as a person types them, from the login on an empty install, through the real
screen: each box clicked where a person clicks it (its first digits, its middle, the blank past its text),
then the value typed over the old one at 40 ms a key, with its separators or without them, and read back
from the box, or from the record saved and opened again.

- Movimento › Orçamento, the search's date filter: "15/12/2026" typed after a click on the start's day,
  then "02012027".
- The CT-e's forecasts of delivery (Dados da Entrega): the times over 09:00, "0930" and "10:15" typed
  after a click in the box's middle and in the blank part after its text; a date typed the same way,
  without its slashes; the CT-e saved, opened again, and the three read back.
- Financeiro › Fidelização de cliente, Inserir pontos: an expiry date typed over the proposed one after a
  click in its middle; the points credited and the customer's history read back with that expiry.

The values expected are the ones typed, as a person reads them on paper; a date or time left as it was,
or with one part changed, is the fault this road is for.
"""
import datetime
import time

import cte as c
import fidelidade as f
import principal as p
import robo as r

ATRASO = "40"  # ms between keys: a person's pace


def digita(robo, texto):
    robo._x("type", "--delay", ATRASO, "--", texto)


def clica_em(robo, o, fracao=None, dx=None):
    """A press at a fraction of the box's width (or dx pixels from its left), on its middle line."""
    robo.revela(o)
    robo.rola_ate(o)
    x, y, w, h = o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    px = x + (dx if dx is not None else int(w * fracao))
    robo._x("mousemove", "--sync", str(px), str(y + h // 2), "click", "1")


def na_linha(robo, referencia, papel, raiz):
    """The widgets of that role on the line of `referencia` (a label or a check box), left to right."""
    _, ry, _, rh = referencia.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    meio = ry + rh // 2
    achados = []
    for o in robo.todos(raiz, papel):
        x, y, w, h = o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        if y <= meio <= y + h:
            achados.append((x, o))
    return [o for _, o in sorted(achados, key=lambda par: par[0])]


def le(robo, o, esperado, o_que, prazo=10):
    fim = time.monotonic() + prazo
    while robo.texto(o).strip() != esperado:
        if time.monotonic() > fim:
            raise r.Falha("%s mostra %r, não %r" % (o_que, robo.texto(o), esperado))
        time.sleep(0.1)


def digitado(robo, caixa, onde, texto, esperado, o_que):
    """Into the box as a person does: a press at `onde` ({"fracao": …} or {"dx": …}), the text at a
    person's pace, Tab to leave it; the box then shows the value typed. A box that shows another is
    noted, and the window's walk goes on: each of its boxes is told (confere)."""
    clica_em(robo, caixa, **onde)
    digita(robo, texto)
    robo.tecla("Tab")
    lido(robo, caixa, esperado, o_que)


def lido(robo, caixa, esperado, o_que):
    try:
        le(robo, caixa, esperado, o_que, prazo=5)
    except r.Falha as e:
        print("  " + str(e), flush=True)
        robo.errados.append(str(e))


def confere(robo):
    """The boxes of the window just walked that did not show what was typed."""
    errados, robo.errados = robo.errados, []
    if errados:
        raise r.Falha("; ".join(errados))


def filtro_do_orcamento(robo, principal):
    with robo.passo("Movimento › Orçamento, a pesquisa por data"):
        robo.clica("Movimento", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Orçamento", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        # At 1024×640 the search's filters fold behind their button.
        robo.espera("Filtros", "push button", janela)
        if robo.acha("Filtra Data Emissão", "check box", janela) is None:
            robo.clica("Filtros", "push button", janela)
        filtra = robo.espera("Filtra Data Emissão", "check box", janela)
        robo.clica(filtra)
        inicio = na_linha(robo, filtra, "spin button", janela)[0]
        fim = time.monotonic() + 10
        while not robo.habilitado(inicio) and time.monotonic() < fim:
            time.sleep(0.1)
    # The day's digits are the box's first, a few pixels after its frame.
    with robo.passo("15/12/2026 digitado após um clique no dia"):
        digitado(robo, inicio, {"dx": 10}, "15/12/2026", "15/12/2026", "o início do filtro")
    with robo.passo("02012027 digitado após um clique no dia"):
        digitado(robo, inicio, {"dx": 10}, "02012027", "02/01/2027", "o início do filtro")
        confere(robo)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def previsoes(robo, janela):
    """Dados da Entrega: the boxes of the forecasts' date and of their times, on the lines of their
    captions, on the CT-e's first page (a CT-e opened again shows the page last shown)."""
    robo.clica("Dados", "page tab", janela)
    robo.clica("Dados da Entrega", "page tab", janela)
    data = na_linha(robo, robo.espera("Previsão de Data", "label", janela), "spin button", janela)[0]
    horas = na_linha(robo, robo.espera("Previsão de Hora", "label", janela), "spin button", janela)
    if len(horas) != 2:
        raise r.Falha("a previsão de hora mostra %d caixas, não a inicial e a final" % len(horas))
    return data, horas[0], horas[1]


def cte_com_previsoes(robo, principal):
    """The CT-e road's records (the carrier's data, its recipient, certificate and environment), then a
    CT-e whose forecasts are typed before the rest of it."""
    p.pessoa(robo, principal, "DESTINO ROBO LTDA", "Cliente", "12345678000195")
    p.certificado(robo, principal)
    p.ambiente(robo, principal, ("CT-e", "MDF-e"))
    janela = c.abre_cte(robo, principal)
    with robo.passo("Inserir"):
        robo.clica("Inserir", "push button", janela)
        p.numeracao(robo)
    dia = r.hoje() + datetime.timedelta(days=7)
    with robo.passo("as horas da entrega sobre 09:00"):
        robo.clica("Dados", "page tab", janela)
        robo.clica("Dados da Entrega", "page tab", janela)
        robo.escolhe("Previsão de Data", "Na Data", janela)
        robo.escolhe("Previsão de Hora", "No intervalo de tempo", janela)
        data, inicial, final = previsoes(robo, janela)
        # Over an old value: 09:00 typed on the first digits, as it always took.
        for caixa in (inicial, final):
            digitado(robo, caixa, {"dx": 8}, "09:00", "09:00", "a hora")
    with robo.passo("0930 e 10:15 digitados após um clique no meio e no fim da caixa"):
        digitado(robo, inicial, {"fracao": 0.45}, "0930", "09:30", "a hora inicial")
        digitado(robo, final, {"fracao": 0.7}, "10:15", "10:15", "a hora final")
    with robo.passo("a data da entrega digitada sem as barras após um clique no fim da caixa"):
        digitado(robo, data, {"fracao": 0.7}, dia.strftime("%d%m%Y"), dia.strftime("%d/%m/%Y"), "a data prevista")
    robo.chave_nfe = c.chave_nfe_do_remetente(r.hoje())
    c.cte_digitado(robo, janela, robo.chave_nfe)
    with robo.passo("o CT-e aberto de novo: a data e as horas guardadas"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30), duplo=True)
        data, inicial, final = previsoes(robo, janela)
        lido(robo, inicial, "09:30", "a hora inicial guardada")
        lido(robo, final, "10:15", "a hora final guardada")
        lido(robo, data, dia.strftime("%d/%m/%Y"), "a data prevista guardada")
        confere(robo)
    robo.tecla("Escape")


def expiracao_digitada(robo, principal):
    janela = f.fidelizacao(robo, principal)
    expira = r.hoje() + datetime.timedelta(days=75)
    with robo.passo("Inserir pontos"):
        d = f.dialogo(robo, janela, "Inserir pontos", "Inserir pontos de fidelidade")
        f.cliente_no_dialogo(robo, d, 0)
        robo.preenche("Pontos", "150", "text", d)
    with robo.passo("a expiração digitada sobre a proposta após um clique no meio da caixa"):
        caixa = robo.espera("Data de expiração", "spin button", d)
        digitado(robo, caixa, {"fracao": 0.5}, expira.strftime("%d/%m/%Y"), expira.strftime("%d/%m/%Y"),
                 "a data de expiração")
        confere(robo)
        robo.foca("Observação", "text", d)
        robo.escreve("COMPRA NA LOJA")
    with robo.passo("os pontos lançados com a expiração digitada"):
        f.confirma(robo, d)
        f.saldo_na_lista(robo, janela, 150, 1)
        robo.clica(robo.espera(f.CLIENTE, "table cell", janela), duplo=True)
        robo.espera("Histórico de movimentações", "label", janela, prazo=30)
        robo.espera(expira.strftime("%d/%m/%Y"), "table cell", janela, prazo=20)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    """The three windows in turn; --parte i/3 walks the i-th alone (one fault after another, each shown
    by a road of its own)."""
    def parte(i):
        return robo.partes == 1 or robo.parte == i

    robo.errados = []
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    if parte(1):
        filtro_do_orcamento(robo, principal)
    if parte(2) or parte(3):
        # The carrier company, as the CT-e road makes it, and the customer the points and the CT-e take.
        p.empresa(robo, principal, c.transportadora)
        p.cliente(robo, principal)
    if parte(2):
        expiracao_digitada(robo, principal)
    if parte(3):
        cte_com_previsoes(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)

"""The loyalty road, from the login on an empty install, through the windows only: a customer;
Financeiro › Fidelização de cliente; points credited to the customer with their expiry date
("Inserir pontos"); a redemption above the balance refused with the dialog kept, then one within it
("Baixar pontos"); the balance and the customer's movements read back from the points service; then
the company's loyalty rule (Configurações por Módulo › CT-e › "Cadastro Fidelização": a point each
R$ 10,00 bought, valid 30 days), an order billed to the customer, and the points it earned shown in the
customer's balance and history; the order's billing reversed (Opções Pedido › Estornar) and its points
taken back.

The points service is the maker's web API: its development stand-in knows the company's customers
by the install's register, as the service does (scripts/run gives it the install's database).

The expected values come from the programme's rules as published to its users: a balance is the sum
of the customer's movements (150 credited, 40 redeemed: 110); a redemption may not exceed the
balance; points credited expire, unless told otherwise, at the end of the month of the day 30 days
ahead. A sale earns one point each whole "Valor para Pontuação" of its value: the order of
R$ 1.851,84 at R$ 10,00 a point earns 185, valid for the rule's days; the reversal of its billing takes
the 185 back in a movement of its own.
"""
import calendar
import datetime
import re
import time

import principal as p
import robo as r

CLIENTE = "CLIENTE ROBO LTDA"


def expiracao_proposta(hoje):
    """The last day of the month of the day 30 days after today."""
    d = hoje + datetime.timedelta(days=30)
    return d.replace(day=calendar.monthrange(d.year, d.month)[1])


def fidelizacao(robo, principal):
    with robo.passo("Financeiro › Fidelização de cliente"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Fidelização de cliente", "push button", principal)
        janela = robo.espera_janela_nova(antes, prazo=60)
        if robo.nome_de(janela) != "Fidelização de cliente":
            raise r.Falha("Fidelização de cliente abriu %r" % robo.nome_de(janela))
        robo.espera("Inserir pontos", "push button", janela, prazo=30)
    return janela


def dialogo(robo, janela, botao, titulo):
    antes = robo.janelas()
    robo.clica(botao, "push button", janela)
    d = robo.espera_janela_nova(antes, prazo=30)
    if robo.nome_de(d) != titulo:
        raise r.Falha("%s abriu %r, não %r" % (botao, robo.nome_de(d), titulo))
    return d


def cliente_no_dialogo(robo, d, saldo):
    """The customer by its code (the install's first person, 1), read back with its balance."""
    p.codigo_ao_lado(robo, "Cliente", "1", CLIENTE, d)
    robo.espera("Saldo Atual: %d pts" % saldo, "label", d, prazo=20)


def confirma(robo, d):
    """Confirmar: the dialog closes once the service took the movement; any message is a fault."""
    antes = robo.janelas()
    robo.clica("Confirmar", "push button", d)
    p.ate_que(robo, antes, lambda: not robo.visivel(d), "Confirmar", "o diálogo não fechou", prazo=30)


def saldo_na_lista(robo, janela, pontos, registros):
    """The balances' list: the customer with its points and its count of movements."""
    linha = robo.espera(CLIENTE, "table cell", janela, prazo=30)
    y = robo.centro(linha)[1]
    fim = time.monotonic() + 20
    while True:
        celulas = [robo.nome_de(c).strip() for c in robo.todos(janela, "table cell")
                   if abs(robo.centro(c)[1] - y) < 5]
        if "%d pts" % pontos in celulas and str(registros) in celulas:
            return
        if time.monotonic() > fim:
            raise r.Falha("a linha de %s mostra %r, não %d pts em %d registros" % (CLIENTE, celulas, pontos, registros))
        time.sleep(0.3)


def insere_pontos(robo, janela):
    hoje = r.hoje()
    with robo.passo("Inserir pontos"):
        d = dialogo(robo, janela, "Inserir pontos", "Inserir pontos de fidelidade")
        cliente_no_dialogo(robo, d, 0)
    with robo.passo("os pontos da compra com a expiração proposta"):
        robo.preenche("Pontos", "150", "text", d)
        data = robo.espera("Data de expiração", "spin button", d)
        proposta = expiracao_proposta(hoje).strftime("%d/%m/%Y")
        if robo.texto(data).strip() != proposta:
            raise r.Falha("a expiração proposta é %r, não %s" % (robo.texto(data), proposta))
        robo.foca("Observação", "text", d)
        robo.escreve("COMPRA NA LOJA")
    with robo.passo("os pontos lançados"):
        confirma(robo, d)
        saldo_na_lista(robo, janela, 150, 1)


def baixa_pontos(robo, janela):
    with robo.passo("Baixar pontos"):
        d = dialogo(robo, janela, "Baixar pontos", "Baixar pontos fidelidade")
        cliente_no_dialogo(robo, d, 150)
    with robo.passo("uma baixa acima do saldo recusada"):
        robo.preenche("Pontos", "200", "text", d)
        robo.foca("Observação", "text", d)
        robo.escreve("TROCA POR BRINDE")
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", d)
        p.responde(robo, antes, "Saldo do cliente é insuficiente!", "OK")
        if not robo.visivel(d):
            raise r.Falha("a baixa recusada fechou o diálogo")
        # What was typed is still there.
        p.le_texto(robo, "Observação", "TROCA POR BRINDE", d)
    with robo.passo("a baixa dentro do saldo"):
        robo.preenche("Pontos", "40", "text", d)
        confirma(robo, d)
        saldo_na_lista(robo, janela, 110, 2)


def movimentos(robo, janela):
    with robo.passo("o histórico do cliente"):
        robo.clica(robo.espera(CLIENTE, "table cell", janela), duplo=True)
        robo.espera("Histórico de movimentações", "label", janela, prazo=30)
        # A movement's points with their two decimals, as the history shows them; the credit's expiry
        # the date it was given.
        expira = expiracao_proposta(r.hoje()).strftime("%d/%m/%Y")
        for texto in ("COMPRA NA LOJA", "TROCA POR BRINDE", "150,00 pts", "-40,00 pts", expira):
            robo.espera(texto, "table cell", janela, prazo=20)


def regra(robo, principal):
    """The company's rule of points: "Ativo Por Pontos", a point each R$ 10,00, "Gera Pontos Cliente",
    valid 30 days; saved, and read back as saved when the register opens again."""
    with robo.passo("Configurações por Módulo › CT-e › Cadastro Fidelização"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Configurações por Módulo", "push button", principal)
        cfg = robo.espera_janela_nova(antes)
        p.altera(robo, cfg)
        robo.aba("CT-e", cfg)
        d = dialogo(robo, cfg, "Cadastro Fidelização", "Cadastro de Fidelidade")
    with robo.passo("a regra dos pontos"):
        for marca in ("Ativo Por Pontos", "Gera Pontos Cliente"):
            caixa = robo.espera(marca, "check box", d)
            if not robo.estado(caixa, robo.a.STATE_CHECKED):
                robo.clica(caixa)
        for legenda, valor in (("Valor para Pontuação", "10,00"), ("Dias Vencimento Pontuação", "30")):
            robo.foca(robo.ao_lado(legenda, "text", d))
            robo.tecla("ctrl+a", "BackSpace")
            robo.escreve(valor)
        robo.foto_do_passo()
        antes = robo.janelas()
        robo.clica("Salvar", "push button", d)
        p.ate_que(robo, antes, lambda: not robo.visivel(d), "Salvar", "o cadastro não fechou", prazo=30)
    with robo.passo("a regra lida de novo"):
        d = dialogo(robo, cfg, "Cadastro Fidelização", "Cadastro de Fidelidade")
        valor = robo.texto(robo.ao_lado("Valor para Pontuação", "text", d)).strip()
        if valor != "10,00":
            raise r.Falha("o valor para pontuação reaberto é %r, não 10,00" % valor)
        robo.clica("Cancelar", "push button", d)
        robo.espera_sumir(d)
    # The configuration itself, opened for the button, saved as it was.
    p.salva_configuracao(robo, cfg)
    robo.tecla("Escape")
    robo.espera_sumir(cfg)


def venda(robo, principal):
    """The order of R$ 1.851,84 to the customer, billed on the default term."""
    p.vendedor(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal)
    p.pedido_faturado_a_prazo(robo, principal)


def historico(robo, principal, pontos, registros, textos, o_que):
    """Financeiro › Fidelização de cliente: the customer's balance and count of movements in the list, then
    its history with the texts given."""
    janela = fidelizacao(robo, principal)
    with robo.passo(o_que):
        saldo_na_lista(robo, janela, pontos, registros)
        robo.clica(robo.espera(CLIENTE, "table cell", janela), duplo=True)
        robo.espera("Histórico de movimentações", "label", janela, prazo=30)
        for texto in textos:
            robo.espera(texto, "table cell", janela, prazo=20)
        # The sales by their numbers: no cell shows a record's key (2^33 and up, the server's key space).
        chaves = [robo.nome_de(c) for c in robo.todos(janela, "table cell")
                  if robo.nome_de(c).strip().isdigit() and int(robo.nome_de(c).strip()) >= 2 ** 33]
        if chaves:
            raise r.Falha("o histórico mostra chaves de registro: %r" % chaves)
        robo.foto_do_passo()
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def pontos_da_venda(robo, principal):
    """The order's 185 points in the customer's balance (110 + 185) and history, with the rule's expiry."""
    expira = (r.hoje() + datetime.timedelta(days=30)).strftime("%d/%m/%Y")
    # The sale by its order's number and value, as the company knows it.
    historico(robo, principal, 295, 3, (re.compile(r"PEDIDO \d+"), "185,00 pts", expira, "1.851,84"),
              "os pontos do pedido faturado")


def estorno(robo, principal):
    """Opções Pedido › Estornar over the billed order, confirmed; the points it earned go back (295 - 185)."""
    with robo.passo("Opções Pedido › Estornar"):
        pedidos = p.abre(robo, principal, "Movimento", "Pedido", inserir=False)
        robo.clica(robo.espera(CLIENTE, "table cell", pedidos, prazo=30))
        antes = robo.janelas()
        robo.menu("Opções Pedido", "Estornar", pedidos)
        p.responde(robo, antes, "Deseja realmente estornar o pedido", "Sim")
        p.responde(robo, antes, "Pedido estornado com sucesso", "OK", prazo=60)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)
    historico(robo, principal, 110, 4, (re.compile(r"ESTORNO DO FATURAMENTO DO PEDIDO \d+"), "-185,00 pts"),
              "os pontos do pedido estornado tirados do saldo")


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.cliente(robo, principal)
    janela = fidelizacao(robo, principal)
    insere_pontos(robo, janela)
    baixa_pontos(robo, janela)
    movimentos(robo, janela)
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    regra(robo, principal)
    venda(robo, principal)
    pontos_da_venda(robo, principal)
    estorno(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)

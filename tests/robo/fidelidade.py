"""The loyalty road, from the login on an empty install, through the windows only: a customer;
Financeiro › Fidelização de cliente; points credited to the customer with their expiry date
("Inserir pontos"); a redemption above the balance refused with the dialog kept, then one within it
("Baixar pontos"); the balance and the customer's movements read back from the points service.

The points service is the maker's web API: its development stand-in knows the company's customers
by the install's register, as the service does (scripts/run gives it the install's database).

The expected values come from the programme's rules as published to its users: a balance is the sum
of the customer's movements (150 credited, 40 redeemed: 110); a redemption may not exceed the
balance; points credited expire, unless told otherwise, at the end of the month of the day 30 days
ahead.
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


if __name__ == "__main__":
    r.principal(caminho)

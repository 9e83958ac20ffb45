"""The rental road, from the login on an empty install, through the windows only: the customer, the
salesperson and the product with its first 10 kg (the main road's windows); the cash account and cost
centre of the consignment module, whose window also takes rentals; a rental of 3 kg picked up today and
due back in three days, saved and billed in cash, its remittance NF-e prepared under the rental's CFOP 6.908 (the customer is of São Paulo);
the month's rental statement, which takes the rental
with its cash, saved and shown in its preview; then the reservation and parts-per-rental reports, each
to its preview, exported to PDF and read back.

The expected values are worked out from what the road types: 3 kg at the product's R$ 1.234,56 the
kilo is R$ 3.703,68 (quantity times unit value, no discount nor other charges), all of it in cash.
"""
import datetime
import re
import time

import boleto as b
import consignacao as c
import principal as p
import relatorios as rel
import robo as r

# 3 kg at R$ 1.234,56 the kilo.
QUANTIDADE, TOTAL = "3", "3.703,68"


def locacao(robo, principal, retorno):
    """A consignment of the kind Locação: picked up today (the window's own date for a rental), due
    back on `retorno`."""
    def datas(janela):
        # A rental shows its pick-up date, set to today, and its return date.
        hoje = c.hoje().strftime("%d/%m/%Y")
        retirada = next(o for o in robo.todos(janela, filtro=lambda o: robo.nome_de(o) == "Data da Retirada")
                        if robo.papel(o) != "label")
        if hoje not in robo.texto(retirada):
            raise r.Falha("Data da Retirada mostra %r, não %s" % (robo.texto(retirada), hoje))
        b.digita_data(robo, "Data Retorno", retorno, janela)

    janela = c.consignacao(robo, principal, "Locação", QUANTIDADE, TOTAL, datas)
    robo.espera(retorno.strftime("%d/%m/%Y"), "table cell", janela, prazo=30)
    return janela


def demonstrativo(robo, principal):
    """Movimento › Demonstrativo de Locação: the month's statement takes the rental billed above, whose
    cash shows in its line; saved, and shown in its preview."""
    with robo.passo("Movimento › Demonstrativo de Locação"):
        janela = p.abre(robo, principal, "Movimento", "Demonstrativo de Locação")
        robo.espera("Incluir Consignações", "push button", janela)
        robo.preenche("Descrição", "LOCACOES DO MES", "text", janela)
    with robo.passo("as locações do período"):
        robo.clica("Incluir Consignações", "push button", janela)
        robo.espera("Marcar Todos", "push button", janela)
        # The period offered is the current month, which holds the rental issued today.
        robo.clica(robo.espera("Período", "radio button", janela))
        filtrar = [o for o in robo.todos(janela, "push button", lambda o: robo.nome_de(o) == "Filtrar")
                   if robo.habilitado(o)]
        robo.clica(max(filtrar, key=lambda o: robo.centro(o)[1]))
        robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30)
        robo.clica("Marcar Todos", "push button", janela)
    with robo.passo("a locação exportada para o demonstrativo"):
        antes = robo.janelas()
        robo.clica(re.compile("E?xportar"), "push button", janela)
        p.responde(robo, antes, "Confirma a exportação?", "Sim")
        robo.espera("Incluir Consignações", "push button", janela, prazo=30)
        # The rental's line: its number, its customer and the cash it took.
        robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30)
        c.celula(robo, janela, r"(R\$ ?)?" + re.escape(TOTAL), "o dinheiro da locação")
    with robo.passo("o demonstrativo salvo"):
        p.salva(robo, janela, "Demonstrativo de Locação")
        robo.espera("LOCACOES DO MES", "table cell", janela, prazo=30)
    with robo.passo("Opções Demonstrativo Locação › Imprimir"):
        robo.clica(robo.espera("LOCACOES DO MES", "table cell", janela, prazo=30))
        antes = robo.janelas()
        robo.clica("Imprimir", "push button", janela)
        previa = robo.espera_janela_nova(antes, prazo=60)
        if robo.nome_de(previa) != "Demonstrativo de Locação":
            raise r.Falha("Imprimir abriu %s %r: %s" % (robo.papel(previa), robo.nome_de(previa),
                                                        robo.arvore(previa).replace("\n", " ")[:600]))
    robo.tecla("Escape")
    robo.espera_sumir(previa)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def nfe_da_locacao(robo, janela):
    """Opções Consignação › Gerar NF-e over the billed rental: the NF-e window opens on the rental's goods
    going out under a rental contract, CFOP 6.908 (the CFOP table's "Remessa de bem por conta de contrato
    de comodato ou locação" to another state: the customer is of São Paulo, the company of Minas Gerais), its nature that CFOP's, from the
    company's principal stock location; the note is not kept."""
    with robo.passo("Opções Consignação › Gerar NF-e"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        robo.menu("Opções Consignação", "Gerar NF-e", janela)
        p.numeracao(robo)
        nfe = robo.espera("Emissão de NF-e", None, prazo=60)
        p.le_texto(robo, "Nome", "CLIENTE ROBO LTDA", nfe, prazo=30)
    with robo.passo("a remessa da locação: CFOP 6.908 e a sua natureza"):
        robo.espera(re.compile(r"6\.908 - REMESSA DE BEM POR CONTA DE CONTRATO DE COMODATO OU LOCAÇÃO"), None, nfe, prazo=30)
        natureza = robo.espera("Natureza da Operação", "text", nfe)
        if "COMODATO OU LOCA" not in robo.texto(natureza).upper():
            raise r.Falha("a natureza da NF-e da locação é %r" % robo.texto(natureza))
        # The goods leave the company's principal stock place, the one the road saved ("LOJA").
        robo.espera("LOJA", "combo box", nfe, prazo=20)
        robo.foto("a NF-e da locação")
    antes = robo.janelas()
    robo.tecla("Escape")
    # The note typed is given up, as asked.
    fim = time.monotonic() + 20
    while robo.visivel(nfe) and time.monotonic() < fim:
        m = p.mensagens(robo, antes)
        if m:
            botao = next((b for b in (robo.acha(n, "push button", m[-1]) for n in ("Sim", "Descartar")) if b), None)
            if botao is not None:
                robo.clica(botao)
        time.sleep(0.5)
    # The consignment window, closed while the note was prepared, opens again.
    return robo.espera("Consignação", None, prazo=30)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    c.cadastros(robo, principal)
    c.recebimento_em_dinheiro(robo, principal, "Consignação")
    janela = locacao(robo, principal, c.hoje() + datetime.timedelta(days=3))
    c.fatura_em_dinheiro(robo, janela, "Opções Consignação", "Recebimento Consignação", TOTAL)
    c.celula(robo, janela, "Faturado", "a locação faturada")
    janela = nfe_da_locacao(robo, janela)
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    demonstrativo(robo, principal)
    # The month's rentals by product: 3 kg at R$ 1.234,56 on average, R$ 3.703,68.
    # The rental still out holds the goods from its pick-up to its return: one use of the product.
    hoje, volta = c.hoje(), c.hoje() + datetime.timedelta(days=3)
    rel.relatorio(robo, principal, "Consignação", "Relação de Consignação Reserva",
                  [r"Relação Consignação Reserva", r"1\s+CAFE TORRADO ROBO", r"1\s+CLIENTE ROBO LTDA\s+%s\s+%s" % (hoje.strftime("%d/%m/%Y"),
                                                                                  volta.strftime("%d/%m/%Y")),
                   r"Total Utilização\s+1", r"Total Geral Utilização\s+1"])
    rel.relatorio(robo, principal, "Consignação", "Relação Peças por Locação",
                  [r"CAFE TORRADO ROBO\s+3,000\s+R\$ ?1\.234,56\s+R\$ ?" + re.escape(TOTAL),
                   r"Total Geral:\s+R\$ ?" + re.escape(TOTAL)])


if __name__ == "__main__":
    r.principal(caminho)

"""The consignment road, from the login on an empty install, through the windows only: the customer,
the salesperson and the product with its first 10 kg (the main road's windows); the cash account and
cost centre, named in the consignment module's settings; a consignment of 2 kg taken by the customer,
saved, billed in cash and finished; the cash account's movement; then the consignment reports, each to
its preview, exported to PDF and read back.

The expected values are worked out from what the road types: 2 kg at the product's R$ 1.234,56 the
kilo is R$ 2.469,12 (the item's value is quantity times unit value, the consignment's total the sum of
its items with no discount nor other charges).
"""
import datetime
import re
import time

import principal as p
import relatorios as rel
import robo as r

# 2 kg at R$ 1.234,56 the kilo.
QUANTIDADE, TOTAL = "2", "2.469,12"


def hoje():
    """The program's today: it keeps the clock of the company's state (MG, three hours behind UTC), which
    on a machine kept in UTC is still yesterday for the last three hours of the day."""
    return (datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(hours=3)).date()


def cadastros(robo, principal):
    """What a sale of the product needs, typed as on the main road: the customer (code 1), the
    salesperson (code 2), the stock place, the group and the product (code 1) with its first 10 kg."""
    p.cliente(robo, principal)
    p.vendedor(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal)


def recebimento_em_dinheiro(robo, principal, pagina):
    """The cash account and cost centre, and the chart's account of cash sales, in the settings page of
    the module whose billing takes the cash."""
    p.cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    p.configuracao_recebimento(robo, principal, pagina)


def pessoas(robo, janela, cliente="Destinatário", vendedor="Vendedor"):
    """The customer (code 1) and the salesperson or technician (code 2) typed by their captions, each
    looked up on Enter and read back by the name it fills in."""
    for rotulo, codigo, nome in ((cliente, "1", "CLIENTE ROBO LTDA"), (vendedor, "2", "VENDEDOR ROBO")):
        robo.preenche(rotulo, codigo, "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, nome, janela)


def consignacao(robo, principal, tipo, quantidade, total, cabecalho=None):
    """Movimento › Consignação: a new document of that kind for the customer and the salesperson, its
    header finished by `cabecalho` (a rental's dates), with the product's item, saved; the window is
    returned on its list."""
    with robo.passo("Movimento › Consignação: " + tipo):
        janela = p.abre(robo, principal, "Movimento", "Consignação")
        robo.espera("Incluir Item", "push button", janela)
        pessoas(robo, janela)
        robo.escolhe("Tipo de Consignação", tipo, janela)
        if cabecalho:
            cabecalho(janela)
    with robo.passo("o item: " + tipo):
        # The item found by its product's name, as a user who does not know its code finds it.
        p.item_do_produto(robo, janela, quantidade, total, por_nome="CAFE TORRADO ROBO")
        p.le_texto(robo, "Total Consignação", "R$ " + total, janela)
        # The item's total under its column's caption, as the user reads the grid.
        if not robo.todos(janela, filtro=lambda o: robo.nome_de(o) == "Valor Total" and "header" in robo.papel(o)):
            raise r.Falha("a grade de itens não tem a coluna Valor Total")
    with robo.passo("salva: " + tipo):
        p.salva(robo, janela, "Consignação")
        robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30)
    return janela


def celula(robo, janela, padrao, o_que, prazo=30):
    """The list's cell that reads `padrao`, as the user finds a value on the row."""
    fim = time.monotonic() + prazo
    while True:
        achadas = robo.todos(janela, "table cell", lambda o: re.fullmatch(padrao, robo.nome_de(o)))
        if achadas:
            return achadas[0]
        if time.monotonic() > fim:
            raise r.Falha("a lista não mostra %s (%s)" % (o_que, padrao))
        time.sleep(0.3)


def fatura_em_dinheiro(robo, janela, opcoes, titulo, total):
    """Opções › Faturar over the selected document: its receipt screen takes the whole total in cash and
    Receber stores it; a receipt offered for the cash is declined."""
    with robo.passo("%s › Faturar" % opcoes):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        antes = robo.janelas()
        robo.menu(opcoes, "Faturar", janela)
        recebimento = robo.espera_janela_nova(antes, prazo=30)
        if robo.nome_de(recebimento) != titulo:
            raise r.Falha("Faturar abriu %s %r: %s" % (robo.papel(recebimento), robo.nome_de(recebimento),
                                                       robo.arvore(recebimento).replace("\n", " ")[:600]))
        # The screen's total is the document's: nothing received yet.
        robo.espera(re.compile(r".*R\$ " + re.escape(total) + ".*"), "label", recebimento, prazo=20)
    with robo.passo("recebido em dinheiro"):
        robo.preenche("Dinheiro", total, "text", recebimento)
        robo.tecla("Tab")
        antes = robo.janelas()
        robo.clica("Receber", "push button", recebimento)
        fim = time.monotonic() + 60
        while True:
            m = p.mensagens(robo, antes)
            m = [j for j in m if j != recebimento]
            if m:
                lido = robo.arvore(m[-1])
                if "Deseja gerar recibo" in lido:
                    # The receipt of the cash taken is offered: not wanted on this road.
                    robo.clica("Não", "push button", m[-1])
                    robo.espera_sumir(m[-1])
                    continue
                if robo.acha("Faturamento gerado com sucesso.", "label", m[-1]) is None:
                    raise r.Falha("Receber respondeu: %s" % lido.replace("\n", " "))
                robo.clica("OK", "push button", m[-1])
                robo.espera_sumir(m[-1])
                break
            if time.monotonic() > fim:
                raise r.Falha("Receber não respondeu")
            time.sleep(0.3)
        robo.espera_sumir(recebimento)


def muda_status(robo, janela, item, pergunta, status):
    """Opções Consignação › item over the selected consignment, confirmed; the list then reads status."""
    with robo.passo("Opções Consignação › " + item):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        antes = robo.janelas()
        robo.menu("Opções Consignação", item, janela)
        p.responde(robo, antes, pergunta, "Sim")
        celula(robo, janela, status, "o status " + status)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    cadastros(robo, principal)
    recebimento_em_dinheiro(robo, principal, "Consignação")
    janela = consignacao(robo, principal, "Consignação", QUANTIDADE, TOTAL)
    # A new consignment starts "Normal" with its money open; its total is its item's.
    celula(robo, janela, "Normal", "o status Normal")
    celula(robo, janela, r"(R\$ ?)?" + re.escape(TOTAL), "o total")
    fatura_em_dinheiro(robo, janela, "Opções Consignação", "Recebimento Consignação", TOTAL)
    celula(robo, janela, "Faturado", "a consignação faturada")
    # The customer keeps what was taken: the consignment is finished.
    muda_status(robo, janela, "Finalizar", "Deseja realmente finalizar a consignação?", "Finalizada")
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    # The cash movement the receipt writes names the consignment's number, the install's first.
    # The cash account took the document's total, its only movement.
    p.movimento_de_contas(robo, principal, "REC. DINHEIRO CONSIG Nº: 1", TOTAL)
    # The synthetic list: consignment 1 of the customer, and the month's one record and total.
    rel.relatorio(robo, principal, "Consignação", "Relação de Consignação",
                  [r"1 CLIENTE ROBO LTDA\s+R\$ ?" + re.escape(TOTAL),
                   r"Total Registros:\s+1\s+Total Geral\s+R\$ ?" + re.escape(TOTAL)])
    # The whole total in cash, under the report's own title and captions.
    rel.relatorio(robo, principal, "Consignação", "Relação Consignação Forma de Pagamento",
                  [r"Relação consignação por forma de pagamento", r"CLIENTE ROBO LTDA",
                   r"DINHEIRO\s+R\$ ?" + re.escape(TOTAL), r"Total das Formas Pagamento\s+R\$ ?" + re.escape(TOTAL),
                   r"Total Dinheiro\s+R\$ ?" + re.escape(TOTAL), r"Total Cartão\s+R\$ ?0,00"])


if __name__ == "__main__":
    r.principal(caminho)

"""The service-order road, from the login on an empty install, through the windows only: the customer,
the technician (the main road's employee) and the product with its first 10 kg; a service and the
customer's asset the order is about; the cash account and cost centre, named in the service-order
module's settings; an order opened with one product line and one service line, saved, finished and
billed in cash; the cash account's movement; then the service-order reports, each to its preview,
exported to PDF and read back; last the technician's van in the fleet and the vehicle list.

The expected values are worked out from what the road types, by the rule the window states: a line's
total is its quantity times its unit value less its discount (none here), the order's net total the
products' and services' totals: 1 kg at R$ 1.234,56 and 2 hours of R$ 75,00 make R$ 1.384,56.
"""
import datetime
import re
import time

import boleto as b
import consignacao as c
import principal as p
import relatorios as rel
import robo as r

PRODUTO, SERVICO, TOTAL = "1.234,56", "150,00", "1.384,56"


def servico(robo, principal):
    """Cadastro › Produtos Serviços: the labour hour the order charges, R$ 75,00."""
    with robo.passo("Cadastro › Produtos Serviços"):
        janela = p.abre(robo, principal, "Cadastro", "Produtos Serviços")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o serviço salvo"):
        robo.preenche("Descrição", "HORA TECNICA ROBO", "text", janela)
        robo.preenche("Valor Serviço", "75,00", "text", janela)
        robo.tecla("Tab")
        p.salva(robo, janela, "Serviço")
        robo.espera("HORA TECNICA ROBO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def bem(robo, principal):
    """Cadastro › Bem: the customer's scale the order repairs, of the general kind."""
    with robo.passo("Cadastro › Bem"):
        janela = p.abre(robo, principal, "Cadastro", "Bem")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o bem do cliente"):
        robo.preenche("Descrição", "BALANCA ROBO", "text", janela)
        robo.preenche("Cliente", "1", "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "CLIENTE ROBO LTDA", janela)
        robo.escolhe("Tipo do Bem", "Geral", janela)
        robo.preenche("Marca", "TOLEDO", "text", janela)
    with robo.passo("o bem salvo"):
        p.salva(robo, janela, "Bem")
        robo.espera("BALANCA ROBO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def veiculo(robo, principal):
    """Cadastro › Veículos: the van the technician drives to the customer, with its plate (the Mercosur
    pattern LLL-9A99 the field's mask holds), its state, RENAVAM and driver (the technician, code 2)."""
    with robo.passo("Cadastro › Veículos"):
        janela = p.abre(robo, principal, "Cadastro", "Veículos")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o veículo digitado"):
        robo.preenche("Placa", "ROB1A23", "text", janela)
        robo.preenche("Descrição", "FURGAO DO TECNICO", "text", janela)
        robo.preenche("Ano Fabricação", "2024", "text", janela)
        robo.preenche("Ano Modelo", "2025", "text", janela)
        robo.preenche("RENAVAM", "123456789", "text", janela)
        robo.preenche("UF", "MG", "text", janela)
        robo.tecla("Return")
        fim = time.monotonic() + 20
        while not robo.todos(janela, "text", lambda o: re.fullmatch(r"(?i)minas gerais", robo.texto(o).strip())):
            if time.monotonic() > fim:
                raise r.Falha("a UF MG não mostra Minas Gerais")
            time.sleep(0.2)
        robo.preenche("Motorista", "2", "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "VENDEDOR ROBO", janela)
    with robo.passo("o veículo salvo"):
        p.salva(robo, janela, "Veículos")
        robo.espera("FURGAO DO TECNICO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def botao_da_pagina(robo, janela, nome):
    """The line button named so (Incluir, Salvar) of the page of lines shown: the lowest on the screen,
    below the ribbon's button of the same name."""
    fim = time.monotonic() + 20
    while True:
        achados = [o for o in robo.todos(janela, "push button", lambda o: robo.nome_de(o) == nome)
                   if robo.habilitado(o)]
        if achados:
            return max(achados, key=lambda o: robo.centro(o)[1])
        if time.monotonic() > fim:
            raise r.Falha("a página de linhas não tem %r habilitado" % nome)
        time.sleep(0.2)


def clica_rolando(robo, o, janela):
    """Presses a button the page's scroll area keeps below its foot (the line's buttons at 1024x640, under
    the open line panel): the page is scrolled down to it first, as the user drags its bar."""
    barras = [b for b in robo.todos(janela, "scroll bar")
              if b.queryComponent().getExtents(robo.a.DESKTOP_COORDS)[3] >
              b.queryComponent().getExtents(robo.a.DESKTOP_COORDS)[2]]
    x, y, w, h = o.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    if any(y + h > bb[1] + bb[3] for bb in (b.queryComponent().getExtents(robo.a.DESKTOP_COORDS) for b in barras)):
        robo._rola_na_vertical(o, janela)
    robo.clica(o)


def linha(robo, janela, pagina, rotulo, quantidade, rotulo_qtd, valor, total):
    """One line on its page: Incluir, the code 1 looked up on Enter (its unit value filled in), the
    quantity, and the line's own Salvar (the line takes the order's technician); the page's grid then
    shows the line's total, and the panel is closed."""
    robo.aba(pagina, janela)
    clica_rolando(robo, botao_da_pagina(robo, janela, "Incluir"), janela)
    robo.preenche(rotulo, "1", "text", janela)
    robo.tecla("Return")
    p.espera_texto(robo, "R$ " + valor, janela)
    robo.preenche(rotulo_qtd, quantidade, "text", janela)
    robo.tecla("Tab")
    antes = robo.janelas()
    clica_rolando(robo, botao_da_pagina(robo, janela, "Salvar"), janela)
    padrao = r"(R\$ ?)?" + re.escape(total)
    p.ate_que(robo, antes, lambda: robo.todos(janela, "table cell", lambda o: re.fullmatch(padrao, robo.nome_de(o))),
              "a linha", "a grade de %s não mostra %s" % (pagina, total))
    # The panel stays open for the next line: the user closes it with the line's Cancelar.
    clica_rolando(robo, botao_da_pagina(robo, janela, "Cancelar"), janela)
    fim = time.monotonic() + 20
    while robo.acha(rotulo_qtd, "label", janela) is not None:
        if time.monotonic() > fim:
            raise r.Falha("o painel da linha de %s não fechou" % pagina)
        time.sleep(0.2)


def ordem(robo, principal, entrega):
    with robo.passo("Movimento › Ordem Serviço"):
        janela = p.abre(robo, principal, "Movimento", "Ordem Serviço")
        robo.espera("Produtos Ordem Serviço", "page tab", janela)
    with robo.passo("o cliente, o técnico e o bem da ordem"):
        b.digita_data(robo, "Data Entrega", entrega, janela)
        c.pessoas(robo, janela, "Cliente", "Técnico/Responsável")
        robo.preenche("Bem", "1", "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "BALANCA ROBO", janela)
    with robo.passo("a linha do produto"):
        linha(robo, janela, "Produtos Ordem Serviço", "Produto", "1", "Quant.", PRODUTO, PRODUTO)
    with robo.passo("a linha do serviço"):
        # Two hours of R$ 75,00.
        linha(robo, janela, "Serviços Ordem Serviço", "Serviço", "2", "Quantidade", "75,00", SERVICO)
        p.le_texto(robo, "Total Líquido O.S", "R$ " + TOTAL, janela)
    with robo.passo("a ordem de serviço salva"):
        antes = robo.janelas()
        # The ribbon's Salvar, above the lines' own.
        salvar = min(robo.todos(janela, "push button", lambda o: robo.nome_de(o) == "Salvar"),
                     key=lambda o: robo.centro(o)[1])
        robo.clica(salvar)
        p.ate_que(robo, antes, lambda: robo.acha("Inserir", "push button", janela) is not None,
                  "Ordem de Serviço: Salvar", "Ordem de Serviço: Salvar não voltou à lista", prazo=30)
        robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30)
    return janela


def finaliza(robo, janela):
    with robo.passo("Opções Ordem Serviço › Finalizar Ordem Serviço"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        antes = robo.janelas()
        robo.menu("Opções Ordem Serviço", "Finalizar Ordem Serviço", janela)
        p.ate_que(robo, antes, lambda: robo.todos(janela, "table cell", lambda o: robo.nome_de(o) == "Finalizada"),
                  "Finalizar", "a lista não mostra a ordem Finalizada", prazo=30)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    c.cadastros(robo, principal)
    servico(robo, principal)
    bem(robo, principal)
    c.recebimento_em_dinheiro(robo, principal, "Ordem Serviço")
    entrega = c.hoje() + datetime.timedelta(days=7)
    janela = ordem(robo, principal, entrega)
    # A new order is open and not received; its total is its lines'.
    c.celula(robo, janela, "Aberta", "a ordem Aberta")
    c.celula(robo, janela, "Não Recebida", "a ordem Não Recebida")
    c.celula(robo, janela, r"(R\$ ?)?" + re.escape(TOTAL), "o total")
    finaliza(robo, janela)
    c.fatura_em_dinheiro(robo, janela, "Opções Ordem Serviço", "Recebimento Ordem Serviço", TOTAL)
    c.celula(robo, janela, "Recebida", "a ordem Recebida")
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    # The cash movement the receipt writes names the order's number, the install's first.
    p.movimento_de_contas(robo, principal, "REC. DINHEIRO ORDEM SERVIÇO Nº: 1", TOTAL)
    # The order by customer: its number, issue and delivery dates, the asset, its status and net total.
    linha_os = r"1\s+%s\s+%s\s+BALANCA ROBO\s+0 Finalizada\s+R\$ ?%s" % (
        re.escape(c.hoje().strftime("%d/%m/%Y")), re.escape(entrega.strftime("%d/%m/%Y")), re.escape(TOTAL))
    rel.relatorio(robo, principal, "Ordem de Serviço", "Relação Ordem de Serviço",
                  [r"CLIENTE ROBO LTDA", linha_os, r"Total Geral:\s+R\$ ?" + re.escape(TOTAL)], legendas=("Período",))
    # The whole net total received in cash.
    rel.relatorio(robo, principal, "Ordem de Serviço", "Forma Pagamento por Ordem de Serviço",
                  [r"DINHEIRO\s+R\$ ?" + re.escape(TOTAL),
                   r"Total Registros:\s+1\s+Valor Total Pago\s+R\$ ?" + re.escape(TOTAL)])
    rel.relatorio(robo, principal, "Ordem de Serviço", "Relação de Serviços pela Ordem de Serviço",
                  [r"HORA TECNICA ROBO", re.escape(SERVICO)])
    # The technician's van, the fleet's one vehicle.
    veiculo(robo, principal)
    rel.relatorio(robo, principal, "Veículo", "Relação de Veículos",
                  [r"FURGAO DO TECNICO\s+2024\s+2025\s+ROB-?1A23", r"Quantidade:\s+1"])


if __name__ == "__main__":
    r.principal(caminho)

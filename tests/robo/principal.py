"""The main road, from the login on an empty install, through the windows only: a new network
registered from the login window before any login, with its company, first user and password, and
its first login; a branch its administrator registers with the branch's first user, and the branch's
first login; then, in the development company, the first customer,
typed with its address and taxpayer kind and saved to the register's list; a salesperson; a stock
place, a group and a product with its NCM and taxes; the product's first stock; the order of 1,5 kg;
its billing, which on a fresh install asks first for the cash-receipt configuration; the account and
cost centre it names, set with the chart's account in the order module's settings; the default
instalment term; the order received on it; the instalment received in cash; the cash account's
movement and balance; the company's certificate for the NF-e.

Each step is what a new user does with the captions on the screen; what the program says back is
read as the user reads it (a message is a fault unless the step expects it).
"""
import os
import re
import subprocess
import time

import robo as r


def mensagens(robo, antes):
    return [j for j in robo.janelas() if not any(j == a for a in antes) and robo.papel(j) in ("alert", "dialog")]


def ate_que(robo, antes, pronto, o_que, falta, prazo=20):
    """Waits until pronto() holds after a press; any message that comes back first is a fault, told as
    o_que answered it, and so is the deadline (falta says what never came)."""
    fim = time.monotonic() + prazo
    while not pronto():
        m = mensagens(robo, antes)
        if m:
            robo.foto(o_que + " mensagem")
            raise r.Falha("%s respondeu: %s" % (o_que, robo.arvore(m[-1]).replace("\n", " ")))
        if time.monotonic() > fim:
            raise r.Falha(falta)
        time.sleep(0.3)


def mais_abaixo(robo, janela, nome):
    """The lowest button of that name: an item panel's own Salvar or Cancelar, below the window's."""
    return max(robo.todos(janela, "push button", lambda o: robo.nome_de(o) == nome), key=lambda o: robo.centro(o)[1])


def salva(robo, janela, o_que):
    """Salvar, as the user presses it: no message may come back, and the window leaves the edit mode."""
    antes = robo.janelas()
    robo.clica("Salvar", "push button", janela)
    fim = time.monotonic() + 30
    while time.monotonic() < fim:
        m = mensagens(robo, antes)
        if m:
            robo.foto(o_que + " mensagem")
            raise r.Falha("%s: Salvar respondeu: %s" % (o_que, robo.arvore(m[-1]).replace("\n", " ")))
        if robo.acha("Inserir", "push button", janela) is not None:
            return
        time.sleep(0.3)
    raise r.Falha("%s: Salvar não voltou à lista" % o_que)


def le_texto(robo, nome, esperado, janela, prazo=20):
    """Waits for the editor named so to read `esperado`, as a user reads what a look-up filled in."""
    editor = robo.espera(nome, "text", janela)
    fim = time.monotonic() + prazo
    while robo.texto(editor).strip() != esperado:
        if time.monotonic() > fim:
            raise r.Falha("%s mostra %r, não %r" % (nome, robo.texto(editor), esperado))
        time.sleep(0.2)


def pessoa(robo, principal, nome, papel, cnpj=None, cpf=None, mais=None):
    """A company (by its CNPJ) or a person (by the CPF) registered in Pessoas in the role (its check box)
    given, with an address in São Paulo; `mais(janela)` types what else a road gives it before saving."""
    with robo.passo("Cadastro › Pessoas"):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pessoas", "push button", principal)
        pessoas = robo.espera_janela_nova(antes)
        robo.clica("Inserir", "push button", pessoas)
        robo.espera("Salvar", "push button", pessoas)
    with robo.passo("o %s digitado" % papel.lower()):
        robo.preenche("Nome", nome, "text", pessoas)
        if cpf:
            # A natural person: the kind chosen first, as only then the employee's box is offered.
            robo.escolhe("Tipo", "Física", pessoas)
            robo.clica(papel, "check box", pessoas)
            robo.preenche("CPF", cpf, "text", pessoas)
            primeiro = "CPF"
        else:
            robo.clica(papel, "check box", pessoas)
            robo.preenche("CNPJ", cnpj, "text", pessoas)
            robo.preenche("Razão Social", nome, "text", pessoas)
            primeiro = "Razão Social"
        robo.preenche("Logradouro", "AVENIDA PAULISTA", "text", pessoas)
        robo.preenche("Número", "1000", "text", pessoas)
        robo.preenche("Bairro", "BELA VISTA", "text", pessoas)
        # São Paulo's municipality code in the IBGE table; its CEP range starts at 01000-000.
        robo.preenche("Cód. Município", "3550308", "text", pessoas)
        robo.tecla("Tab")
        robo.preenche("CEP", "01310100", "text", pessoas)
        robo.tecla("Tab")
        # The kind of taxpayer sits beside the registration, in sight at 1024x640 with the page scrolled
        # back to its top, as the user sees it after the address.
        robo.foca(primeiro, "text", pessoas)
        robo.escolhe("Tipo de contribuinte", re.compile(r".*[Nn]ão [Cc]ontribuinte.*"), pessoas)
    if mais:
        with robo.passo("o %s completado" % papel.lower()):
            mais(pessoas)
    with robo.passo("o %s salvo" % papel.lower()):
        salva(robo, pessoas, "Pessoas")
        robo.espera(nome, "table cell", pessoas, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(pessoas)


def cliente(robo, principal):
    # CNPJ 11.444.777/0001-61: its check digits follow the Receita Federal's modulo-11 rule.
    pessoa(robo, principal, "CLIENTE ROBO LTDA", "Cliente", "11444777000161")


def vendedor(robo, principal):
    # The order's salesperson, an employee; CPF 529.982.247-25, its check digits by the Receita Federal's
    # modulo-11 rule.
    pessoa(robo, principal, "VENDEDOR ROBO", "Funcionário", cpf="52998224725")


def abre(robo, principal, aba, botao, inserir=True):
    """The window a ribbon button opens, in insert mode with its first fields ready (or, without
    `inserir`, on its list with "Inserir" offered)."""
    robo.clica(aba, "page tab", principal)
    antes = robo.janelas()
    robo.clica(botao, "push button", principal)
    janela = robo.espera_janela_nova(antes)
    if inserir:
        robo.clica("Inserir", "push button", janela)
    else:
        robo.espera("Inserir", "push button", janela)
    return janela


# The accountant's month of the DAS on the road: an effective rate of 7.19 %, of which 0.40 % is the
# IBS's and 15.20 % the CBS's, so the notes take 0.0288 % and 1.0929 % of each item's revenue.
PARTILHA_DAS = ("7,19", "0,40", "15,20")


def partilha_das(robo, principal):
    """Utilitários › Partilha do DAS: the Simples Nacional company's DAS of the sale's month (the month of
    today, when the road's note is dated) for the product's activity 01, as its accountant gives it; the
    window shows the rates the month's notes apply."""
    with robo.passo("Utilitários › Partilha do DAS"):
        janela = abre(robo, principal, "Utilitários", "Partilha do DAS")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("a partilha do DAS do mês"):
        robo.preenche("Competência (MM/AAAA)", time.strftime("%m%Y"), "text", janela)
        robo.tecla("Tab")
        robo.escolhe("Atividade (cAtivSN)", "01 - Anexo I (comércio)", janela)
        efetiva, ibs, cbs = PARTILHA_DAS
        robo.preenche("Alíquota Efetiva do DAS (%)", efetiva, "text", janela)
        robo.preenche("Parcela do IBS no DAS (%)", ibs, "text", janela)
        robo.preenche("Parcela da CBS no DAS (%)", cbs, "text", janela)
        robo.tecla("Tab")
        robo.espera("Alíquotas sobre a receita do item: IBS 0,0288%, CBS 1,0929%", "label", janela, prazo=20)
    with robo.passo("a partilha do DAS salva"):
        salva(robo, janela, "Partilha do DAS")
        robo.espera(time.strftime("%m/%Y"), "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def grupo(robo, principal):
    with robo.passo("Cadastro › Grupo"):
        grupos = abre(robo, principal, "Cadastro", "Grupo")
        robo.espera("Salvar", "push button", grupos)
    with robo.passo("o grupo salvo"):
        robo.preenche("Descrição", "BEBIDAS", "text", grupos)
        salva(robo, grupos, "Grupo")
        robo.espera("BEBIDAS", "table cell", grupos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(grupos)


def local_estoque(robo, principal):
    with robo.passo("Cadastro › Local de Estoque"):
        locais = abre(robo, principal, "Cadastro", "Local de Estoque")
        robo.espera("Salvar", "push button", locais)
    with robo.passo("o estoque principal salvo"):
        robo.preenche("Nome", "LOJA", "text", locais)
        principal_ = robo.espera("Principal", "check box", locais)
        if not robo.estado(principal_, robo.a.STATE_CHECKED):
            robo.clica(principal_)
        salva(robo, locais, "Local de Estoque")
        robo.espera("LOJA", "table cell", locais, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(locais)


def primeiro_estoque(robo, produtos):
    """Opções Produto › Alterar Estoque Gerais over the product just saved: its first 10 kg."""
    with robo.passo("Alterar Estoque Gerais"):
        robo.menu("Opções Produto", "Alterar Estoque Gerais", produtos)
        robo.espera("Atualizar", "push button", produtos, prazo=30)
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    with robo.passo("a quantidade digitada"):
        cabecalhos = robo.todos(produtos, filtro=lambda o: robo.nome_de(o) == "Quantidade Editada" and
                                "header" in robo.papel(o))
        if not cabecalhos:
            raise r.Falha("a grade de estoque não mostra a coluna Quantidade Editada")
        hx, _, hw, _ = cabecalhos[0].queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        linha = robo.espera("CAFE TORRADO ROBO", "table cell", produtos)
        _, ly, _, lh = linha.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        robo._x("mousemove", "--sync", str(hx + hw // 2), str(ly + lh // 2), "click", "--repeat", "2", "1")
        time.sleep(0.5)
        robo.tecla("ctrl+a", "BackSpace")
        robo.escreve("10")
        robo.tecla("Return")
    with robo.passo("o estoque atualizado"):
        antes = robo.janelas()
        robo.clica("Atualizar", "push button", produtos)
        fim = time.monotonic() + 30
        while time.monotonic() < fim and robo.acha("Atualizar", "push button", produtos) is not None:
            m = mensagens(robo, antes)
            if m:
                raise r.Falha("Atualizar respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            time.sleep(0.3)
        # Back on the list, the product's current quantity reads the 10 kg in the list's three decimals.
        robo.espera("10,000", "table cell", produtos, prazo=30)


def produto(robo, principal, barras=None, estoque=True):
    """The product of the road; with `barras`, its EAN-13 barcode too (a supplier's note names it);
    without `estoque`, no first stock (a stock count gives it)."""
    with robo.passo("Cadastro › Produtos"):
        produtos = abre(robo, principal, "Cadastro", "Produtos")
        robo.espera("Salvar", "push button", produtos)
    produto_digitado(robo, produtos, barras)
    with robo.passo("o produto salvo"):
        salva(robo, produtos, "Produtos")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    if estoque:
        primeiro_estoque(robo, produtos)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def produto_digitado(robo, produtos, barras=None, descricao="CAFE TORRADO ROBO", entrada="KG", saida="KG"):
    """The road's product typed into the product window in insert mode: its group (the network's first),
    units of purchase and of sale, cost and price, and its NCM and taxes."""
    with robo.passo("o produto digitado"):
        robo.preenche("Descrição", descricao, "text", produtos)
        # The group registered a moment ago is the network's first: its code is 1, taken on Enter.
        robo.preenche("Grupo", "1", "text", produtos)
        robo.tecla("Return")
        le_texto(robo, "Descrição do grupo", "BEBIDAS", produtos)
        robo.escolhe("Un. Entrada", re.compile(re.escape(entrada)), produtos)
        robo.escolhe("Un. Saída", re.compile(re.escape(saida)), produtos)
        robo.preenche("Custo", "800", "text", produtos)
        robo.preenche("Preço Venda", "1.234,56", "text", produtos)
        robo.tecla("Tab")
        if barras:
            robo.preenche("Cód. Barras", barras, "text", produtos)
            robo.tecla("Tab")
    with robo.passo("os dados contábeis do produto"):
        robo.clica("Contábeis", "page tab", produtos)
        # Café torrado, não descafeinado, in the Mercosur's common nomenclature.
        antes = robo.janelas()
        robo.preenche("NCM", "09012100", "text", produtos)
        robo.tecla("Tab")
        # The NCM's CESTs offered at once, where the window offers them: café torrado e moído in packs of
        # up to 2 kg, CEST 17.096.00.
        fim = time.monotonic() + 5
        while time.monotonic() < fim:
            novas = [j for j in robo.janelas() if not any(j == a for a in antes)]
            cest = robo.acha("1709600", "table cell", novas[-1]) if novas else None
            if cest is not None:
                robo.clica(cest, duplo=True)
                robo.espera_sumir(novas[-1])
                break
            time.sleep(0.3)
        robo.escolhe("CFOP Entrada", re.compile(r"1\.102.*"), produtos)
        robo.escolhe("CFOP Saída", re.compile(r"5\.102.*"), produtos)
        # The lists show the codes' descriptions as the NF-e's tables name them: origin 0, CST 00,
        # CSOSN 102 and PIS/COFINS CST 01.
        robo.escolhe("Origem Entrada", "0 - NACIONAL", produtos)
        robo.escolhe("Origem Saída", "0 - NACIONAL", produtos)
        robo.escolhe("CST Entrada", "TRIBUTADA INTEGRALMENTE", produtos)
        # The company is in the Simples Nacional: its notes take the CSOSN, which the window shows in
        # place of the outbound CST.
        robo.escolhe("CSOSN", "TRIBUTADA PELO SIMPLES NACIONAL SEM PERMISSÃO DE CRÉDITO", produtos)
        # CSOSN 102 carries no ICMS rate (the NF-e layout's ICMSSN102 group has no pICMS): the window
        # zeroes the rate and locks it.
        le_texto(robo, "Aliq. ICMS", "0,00", produtos)
        robo.escolhe("CST PIS Saída", "OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA", produtos)
        robo.escolhe("CST COFINS Saída", "OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA", produtos)


def espera_texto(robo, valor, janela, prazo=20):
    """The editor that came to read `valor` (a look-up's name field, which has no caption of its own)."""
    fim = time.monotonic() + prazo
    while True:
        achados = robo.todos(janela, "text", lambda o: robo.texto(o).strip() == valor)
        if achados:
            return achados[0]
        if time.monotonic() > fim:
            raise r.Falha("nenhum campo mostra %r" % valor)
        time.sleep(0.2)


def item_do_produto(robo, janela, quantidade="1,5", total="1.851,84", por_nome=None):
    """Incluir Item: the product (code 1, or the one found by `por_nome` in the product search beside its
    code) at its price, 1,5 kg (or the quantity given, whose total at R$ 1.234,56 the kilo the caller works
    out), saved with the item's own Salvar."""
    robo.clica("Incluir Item", "push button", janela)
    if por_nome:
        pesquisa_ao_lado(robo, "Produto", por_nome, por_nome, janela)
    else:
        robo.preenche("Produto", "1", "text", janela)
        robo.tecla("Return")
    espera_texto(robo, "1.234,56", janela)
    robo.preenche("Quantidade", quantidade, "spin button", janela)
    robo.tecla("Tab")
    # The item's own Salvar, in the item panel at the window's foot, below the window's Salvar.
    salva_item = mais_abaixo(robo, janela, "Salvar")
    antes = robo.janelas()
    robo.clica(salva_item)
    # 1,5 kg at R$ 1.234,56 the kilo: R$ 1.851,84, the product rounded to the cent.
    valor = r"(R\$ )?" + re.escape(total)
    ate_que(robo, antes, lambda: robo.todos(janela, "table cell", lambda o: re.fullmatch(valor, robo.nome_de(o))),
            "o item", "a grade de itens não mostra o total de R$ " + total)


def pedido(robo, principal):
    with robo.passo("Movimento › Pedido"):
        pedidos = abre(robo, principal, "Movimento", "Pedido")
        robo.espera("Incluir Item", "push button", pedidos)
    with robo.passo("o destinatário do pedido"):
        # The customer saved above is the first person of the install: code 1, looked up on Enter.
        robo.preenche("Destinatário", "1", "text", pedidos)
        robo.tecla("Return")
        espera_texto(robo, "CLIENTE ROBO LTDA", pedidos)
        # The salesperson is the install's second person: code 2.
        robo.preenche("Vendedor", "2", "text", pedidos)
        robo.tecla("Return")
        espera_texto(robo, "VENDEDOR ROBO", pedidos)
    with robo.passo("o item do pedido"):
        item_do_produto(robo, pedidos)
    with robo.passo("o pedido salvo"):
        salva(robo, pedidos, "Pedido")
        robo.espera("CLIENTE ROBO LTDA", "table cell", pedidos, prazo=30)
    return pedidos


def faturamento(robo, pedidos):
    with robo.passo("Opções Pedido › Faturar"):
        antes = robo.janelas()
        robo.menu("Opções Pedido", "Faturar", pedidos)
        resposta = robo.espera_janela_nova(antes, prazo=30)
    with robo.passo("o faturamento pede a configuração do recebimento"):
        # A fresh install has no account for the cash the billing takes in: the program says so, naming
        # the three fields and where they are, before any receipt window opens.
        if robo.papel(resposta) != "alert":
            raise r.Falha("Faturar abriu %s %r sem a configuração do recebimento" % (
                robo.papel(resposta), robo.nome_de(resposta)))
        texto = " ".join(robo.nome_de(o) for o in robo.todos(resposta, "label"))
        for campo in ("Plano de Contas Recebimento Dinheiro", "Conta Destino Recebimento Dinheiro",
                      "Centro Custo Recebimento Dinheiro", "Configurações por Módulo"):
            if campo not in texto:
                raise r.Falha("a mensagem do faturamento não nomeia %r: %r" % (campo, texto))
        robo.foto_do_passo()
        robo.clica("OK", "push button", resposta)
        robo.espera_sumir(resposta)


def prazo(robo, principal):
    """Cadastro › Prazo: the instalment term the receipt offers (the system's default term of the
    crediário), one instalment 30 days from the issue."""
    with robo.passo("Cadastro › Prazo"):
        prazos = abre(robo, principal, "Cadastro", "Prazo")
        robo.espera("Salvar", "push button", prazos)
    with robo.passo("o prazo digitado"):
        robo.preenche("Descrição", "30 DIAS", "text", prazos)
        robo.escolhe("Forma de Pagamento", "CREDIÁRIO", prazos)
        robo.preenche("Qtde. Parcelas", "1", "text", prazos)
        robo.escolhe("Previsão Primeira Parcela", "A partir data emissão", prazos)
        robo.preenche("Dias (Primeira)", "30", "text", prazos)
        antes = robo.janelas()
        robo.clica("Usar como padrão do Sistema", "check box", prazos)
        # Making a term the default may be asked first: the user agrees.
        fim = time.monotonic() + 3
        while time.monotonic() < fim:
            m = mensagens(robo, antes)
            if m:
                robo.clica(re.compile("Sim|OK"), "push button", m[-1])
                robo.espera_sumir(m[-1])
                break
            time.sleep(0.2)
    with robo.passo("o prazo salvo"):
        salva(robo, prazos, "Prazo")
        robo.espera("30 DIAS", "table cell", prazos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(prazos)


def faturar(robo, principal):
    """The order saved above, chosen in its list, billed: the receipt window opens."""
    with robo.passo("o pedido escolhido na lista"):
        robo.clica("Movimento", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pedido", "push button", principal)
        pedidos = robo.espera_janela_nova(antes)
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", pedidos, prazo=30))
    with robo.passo("Faturar abre o recebimento"):
        antes = robo.janelas()
        robo.menu("Opções Pedido", "Faturar", pedidos)
        recebimento = robo.espera_janela_nova(antes, prazo=30)
        if robo.papel(recebimento) == "alert":
            raise r.Falha("Faturar respondeu: %s" % robo.arvore(recebimento).replace("\n", " "))
    return recebimento


def recebe_a_prazo(robo, recebimento):
    """The whole order on the default term, as the customer's instalment (crediário), then Receber."""
    with robo.passo("a parcela do crediário"):
        robo.clica("Crediário/Boleto Bancário", "page tab", recebimento)
        robo.espera("30 DIAS", "combo box", recebimento, prazo=20)
        robo.escolhe("Tipo", "Crediário", recebimento)
        robo.preenche("Valor", "1.851,84", "text", recebimento)
        antes = robo.janelas()
        # Each payment page has its own Incluir; only the page shown has it on the screen.
        robo.clica("Incluir", "push button", recebimento)
        fim = time.monotonic() + 20
        while not robo.todos(recebimento, "table cell", lambda o: re.fullmatch(r"(R\$ )?1\.851,84", robo.nome_de(o))):
            m = mensagens(robo, antes)
            if m:
                raise r.Falha("Incluir respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > fim:
                raise r.Falha("a grade do crediário não mostra a parcela de 1.851,84")
            time.sleep(0.3)
    with robo.passo("recebido"):
        antes = robo.janelas()
        robo.clica("Receber", "push button", recebimento)
        # The step shows the receipt's answer it claims.
        responde(robo, antes, "Faturamento gerado com sucesso.", "OK")
        robo.espera_sumir(recebimento)


def alteracao_recusada(robo, pedidos):
    """Alterar over the billed order: refused once, in its own words, and the order shown to be read as it
    was: the discount typed into its box takes nothing and its total stays the order's."""
    with robo.passo("Alterar o pedido faturado"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", pedidos, prazo=30))
        antes = robo.janelas()
        robo.clica("Alterar", "push button", pedidos)
        responde(robo, antes, r"Pedido já recebido\.", "OK")
        # One refusal, not a second one of a reserve "sem faturamento".
        time.sleep(1.5)
        if mensagens(robo, antes):
            raise r.Falha("uma segunda recusa: %s" % robo.arvore(mensagens(robo, antes)[-1]).replace("\n", " "))
    with robo.passo("o pedido recusado fica como estava"):
        le_texto(robo, "Total Líquido", "R$ 1.851,84", pedidos)
        desconto = robo.espera("Desconto Pedido", "text", pedidos)
        robo.foca(desconto)
        robo.escreve("100")
        robo.tecla("Tab")
        time.sleep(0.5)
        le_texto(robo, "Total Líquido", "R$ 1.851,84", pedidos)
        if "100" in robo.texto(desconto):
            raise r.Falha("o desconto do pedido somente consulta aceitou o que foi digitado: %r" % robo.texto(desconto))
    with robo.passo("de volta à lista de pedidos"):
        antes = robo.janelas()
        robo.clica("Cancelar", "push button", pedidos)
        time.sleep(1)
        m = mensagens(robo, antes)
        if m:
            robo.clica("Sim", "push button", m[-1])
            robo.espera_sumir(m[-1])
        robo.espera("Inserir", "push button", pedidos, prazo=20)


def titulo_recebido(robo, principal):
    """Financeiro › Títulos a Receber: the order's instalment, due in 30 days, received in cash today."""
    with robo.passo("Financeiro › Títulos a Receber"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Títulos a Receber", "push button", principal)
        titulos = robo.espera_janela_nova(antes)
        # The order's first instalment of one: its number reads the order's and "1/1".
        robo.espera("PED1-1/1", "table cell", titulos, prazo=30)
        robo.clica("Marcar todos", "push button", titulos)
        robo.espera("Itens Selecionados 1", "label", titulos, prazo=20)
        robo.clica("Receber", "push button", titulos)
        robo.espera("Recebimento de Título", "panel", titulos, prazo=30)
    with robo.passo("o título recebido em dinheiro"):
        robo.escolhe("Conta", "CAIXA LOJA", titulos)
        robo.preenche("Dinheiro", "1.851,84", "text", titulos)
        robo.tecla("Tab")
        robo.espera(re.compile(r".*Total Restante R\$ 0,00.*", re.S), "label", titulos, prazo=20)
        antes = robo.janelas()
        robo.clica("Salvar", "push button", titulos)
        resposta = robo.espera_janela_nova(antes, prazo=30)
        if robo.acha("Recebimento do título gravado com sucesso!", "label", resposta) is None:
            raise r.Falha("Receber respondeu: %s" % robo.arvore(resposta).replace("\n", " "))
        robo.clica("OK", "push button", resposta)
        robo.espera_sumir(resposta)
        # The list shows the open titles: the one received has left it.
        robo.espera("Exibindo 0 de 0 títulos", "label", titulos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(titulos)


def movimento_de_contas(robo, principal, linha, disponivel, conta=None, um_so=True):
    """Financeiro › Movimento de Contas: the movement `linha` (a text or pattern) listed, the only one
    when `um_so`, on the account `conta` when given, and the balance available R$ `disponivel`."""
    with robo.passo("Financeiro › Movimento de Contas"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Movimento de Contas", "push button", principal)
        movimentos = robo.espera_janela_nova(antes)
        robo.espera(linha, "table cell", movimentos, prazo=30)
        if um_so:
            robo.espera("Exibindo 1 de 1 movimento", "label", movimentos)
        if conta:
            robo.espera("Conta: " + conta, "label", movimentos)
        robo.espera(re.compile(r"Disponível:\s+R\$ " + re.escape(disponivel)), "label", movimentos)
    robo.tecla("Escape")
    robo.espera_sumir(movimentos)


def fechamento(robo, principal):
    """The day's cash: the cash account took the title's 1.851,84, its only movement, and its balance
    reads the same."""
    movimento_de_contas(robo, principal, "REC. DO TÍT. PED1-1/1 DE CLIENTE ROBO LTDA", "1.851,84", "CAIXA LOJA")


def cadastro_simples(robo, principal, botao, descricao, titulo):
    """A register whose only field to type is its description (its code is given on saving); its window
    is told by its title, as the user checks they opened the right one."""
    with robo.passo("Cadastro › " + botao):
        janela = abre(robo, principal, "Cadastro", botao)
        if robo.nome_de(janela) != titulo:
            raise r.Falha("%s abriu %r, não %r" % (botao, robo.nome_de(janela), titulo))
        robo.espera("Salvar", "push button", janela)
    with robo.passo(botao + " salvo"):
        robo.preenche("Descrição", descricao, "text", janela)
        salva(robo, janela, botao)
        robo.espera(descricao, "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def codigo_ao_lado(robo, legenda, codigo, nome, janela):
    """A code typed beside its caption and taken on Enter, read back as the name the look-up fills in."""
    editor = robo.ao_lado(legenda, "text", janela)
    if editor is None:
        raise r.Falha("não há campo ao lado de %r" % legenda)
    robo.foca(editor)
    robo.tecla("ctrl+a", "BackSpace")
    robo.escreve(codigo)
    robo.tecla("Return")
    espera_texto(robo, nome, janela)


def pesquisa_ao_lado(robo, legenda, procura, linha, janela):
    """The look-up button beside a code box: the text searched in the look-up, its row chosen by a double
    click, the look-up gone."""
    botao = robo.ao_lado(legenda, "push button", janela)
    if botao is None:
        raise r.Falha("não há botão de pesquisa ao lado de %r" % legenda)
    antes = robo.janelas()
    robo.clica(botao)
    pesquisa = robo.espera_janela_nova(antes, prazo=30)
    robo.espera("Pesquisar", "push button", pesquisa, prazo=30)
    robo.escreve(procura)
    robo.clica("Pesquisar", "push button", pesquisa)
    robo.clica(robo.espera(linha, "table cell", pesquisa, prazo=30), duplo=True)
    robo.espera_sumir(pesquisa)


def altera(robo, cfg):
    """The logged company, the list's only row on a fresh install, chosen and opened for editing."""
    robo.clica(robo.espera("EMPRESA TESTE LTDA", "table cell", cfg, prazo=30))
    altera_registro(robo, cfg)


def altera_registro(robo, cfg):
    """Alterar over the record chosen in a register's list: the window goes into editing, or says why not."""
    antes = robo.janelas()
    robo.clica("Alterar", "push button", cfg)
    fim = time.monotonic() + 60
    while robo.acha("Salvar", "push button", cfg) is None:
        m = mensagens(robo, antes)
        if m:
            raise r.Falha("Alterar respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
        if time.monotonic() > fim:
            raise r.Falha("Alterar não abriu a edição; a janela mostra: %s" % robo.arvore(cfg).replace("\n", " ")[:800])
        time.sleep(0.3)


# The company's starting chart of accounts: the branches down to its operating revenues, and their first
# account.
RAMOS_RECEITAS = (re.compile(r"1 - RECEBIMENTOS"), re.compile(r"1\.01 - RECEITAS OPERACIONAIS"))
VENDAS_EM_DINHEIRO = re.compile(r"1\.01\.001 - VENDAS EM DINHEIRO")


def escolhe_plano(robo, janela, legenda, ramos, folha, descricao):
    """The chart-of-accounts button beside `legenda`: the tree opened branch by branch from the keyboard,
    as a tree is, to `folha`, selected, and its description read back in the window."""
    antes = robo.janelas()
    robo.clica(robo.ao_lado(legenda, "push button", janela))
    plano = robo.espera_janela_nova(antes)
    for ramo in ramos:
        robo.clica(robo.espera(ramo, None, plano, prazo=30))
        robo.tecla("Right")
    robo.clica(robo.espera(folha, None, plano, prazo=30))
    robo.clica("Selecionar", "push button", plano)
    robo.espera_sumir(plano)
    espera_texto(robo, descricao, janela)


def ambiente(robo, principal, paginas):
    """Configurações por Módulo: each page named set to the homologation environment, the only one the
    local services answer."""
    with robo.passo("Configurações por Módulo: " + ", ".join(paginas) + " em homologação"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Configurações por Módulo", "push button", principal)
        cfg = robo.espera_janela_nova(antes)
        altera(robo, cfg)
        for pagina in paginas:
            robo.clica(pagina, "page tab", cfg)
            robo.escolhe("Identificação do Ambiente", re.compile(r"Homologação\s*"), cfg)
    with robo.passo("a configuração do ambiente salva"):
        salva_configuracao(robo, cfg)
    robo.tecla("Escape")
    robo.espera_sumir(cfg)


def configuracao_recebimento(robo, principal, pagina="Pedido"):
    """Utilitários › Configurações por Módulo, page Pedido (or the module's page given): the three fields
    the billing named."""
    with robo.passo("Utilitários › Configurações por Módulo"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Configurações por Módulo", "push button", principal)
        cfg = robo.espera_janela_nova(antes)
        # The list holds the logged company alone on a fresh install.
        altera(robo, cfg)
        robo.aba(pagina, cfg)
        robo.espera("Conta Destino Recebimento Dinheiro", "label", cfg)
    with robo.passo("o plano de contas do recebimento"):
        # The company's starting chart: 1 RECEBIMENTOS › 1.01 RECEITAS OPERACIONAIS › 1.01.001 VENDAS EM
        # DINHEIRO.
        escolhe_plano(robo, cfg, "Plano de Contas Recebimento Dinheiro", RAMOS_RECEITAS, VENDAS_EM_DINHEIRO,
                      "VENDAS EM DINHEIRO")
    with robo.passo("a conta e o centro de custo do recebimento"):
        # The account and the cost centre saved above are the company's first: code 1 each.
        codigo_ao_lado(robo, "Conta Destino Recebimento Dinheiro", "1", "CAIXA LOJA", cfg)
        codigo_ao_lado(robo, "Centro Custo Recebimento Dinheiro", "1", "VENDAS", cfg)
    with robo.passo("a configuração salva"):
        salva_configuracao(robo, cfg)
    robo.tecla("Escape")
    robo.espera_sumir(cfg)


def certificado(robo, principal):
    """Configurações por Módulo, page Dados: the company's A1 certificate, the one scripts/run installs
    for the local authority, opened with its password and chosen in the store's list by its company."""
    senha_arquivo = os.path.join(robo.inst.raiz, "Servidor", "sefaz", "dev-cert.senha")
    with robo.passo("Utilitários › Configurações por Módulo: o certificado"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Configurações por Módulo", "push button", principal)
        cfg = robo.espera_janela_nova(antes)
        altera(robo, cfg)
        with open(senha_arquivo) as f:
            robo.preenche("Senha", f.read().strip(), "password text", cfg)
        robo.tecla("Tab")
    with robo.passo("o certificado escolhido"):
        antes = robo.janelas()
        robo.clica(robo.ao_lado("Número de Série", "push button", cfg))
        lista = robo.espera_janela_nova(antes, prazo=30)
        item = robo.espera(re.compile(r"EMPRESA DESENVOLVIMENTO - 11\.222\.333/0001-81 - Série: ([0-9A-F]+) - .*"),
                           "list item", lista, prazo=30)
        serie = re.search(r"Série: ([0-9A-F]+)", robo.nome_de(item)).group(1)
        robo.clica(item)
        robo.clica("Confirmar", "push button", lista)
        robo.espera_sumir(lista)
        le_texto(robo, "Número de Série", serie, cfg)
    with robo.passo("a NF-e em homologação"):
        # The notes of this road go to the local authority, which answers only homologation.
        robo.clica("NF-e", "page tab", cfg)
        robo.escolhe("Identificação do Ambiente", re.compile(r"Homologação\s*"), cfg)
    with robo.passo("o certificado salvo"):
        salva_configuracao(robo, cfg)
    robo.tecla("Escape")
    robo.espera_sumir(cfg)


def salva_configuracao(robo, cfg):
    antes = robo.janelas()
    robo.clica("Salvar", "push button", cfg)
    fim = time.monotonic() + 30
    while robo.acha("Alterar", "push button", cfg) is None:
        m = mensagens(robo, antes)
        if m:
            raise r.Falha("Configurações: Salvar respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
        if time.monotonic() > fim:
            raise r.Falha("Configurações: Salvar não voltou à lista")
        time.sleep(0.3)


def empresa(robo, principal, mais=None):
    """Utilitários › Empresa: the address and state registration the NF-e's issuer needs, which the
    self-registration of a fresh install leaves empty; mais(robo, janela), when given, types what
    another road's documents need of the company before it is saved."""
    with robo.passo("Utilitários › Empresa"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Empresa", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        robo.clica(robo.espera("EMPRESA TESTE LTDA", "table cell", janela, prazo=30))
        robo.clica("Alterar", "push button", janela)
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o endereço e a inscrição estadual da empresa"):
        # A fresh install's company has no CEP, which an NF-e's issuer must carry: São José do Alegre's,
        # the municipality's one CEP in the postal service's ranges.
        robo.preenche("CEP", "37510000", "text", janela)
        robo.tecla("Tab")
        robo.preenche("Logradouro", "RUA DA BAHIA", "text", janela)
        robo.preenche("Número", "1200", "text", janela)
        robo.preenche("Bairro", "CENTRO", "text", janela)
        # The company is in Minas Gerais (its municipality 3163201): 062.307.904/0081, whose two check
        # digits follow the state's published rule for its 13-digit registration.
        robo.preenche("Insc. Estadual", "0623079040081", "text", janela)
        if mais:
            mais(robo, janela)
    with robo.passo("a empresa salva"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", janela)
        fim = time.monotonic() + 30
        while not robo.todos(janela, "table cell", lambda o: robo.nome_de(o) == "0623079040081"):
            m = mensagens(robo, antes)
            if m:
                lido = robo.arvore(m[-1])
                # A changed tax regime is told once the company is saved: the system must be restarted.
                if not re.search("reiniciar o sistema", lido):
                    raise r.Falha("Empresa: Salvar respondeu: %s" % lido.replace("\n", " "))
                robo.clica("OK", "push button", m[-1])
                robo.espera_sumir(m[-1])
                continue
            if time.monotonic() > fim:
                raise r.Falha("Empresa: a lista não mostra a inscrição estadual salva")
            time.sleep(0.3)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def responde(robo, antes, texto, botao, prazo=30):
    """The message a step expects, read and answered as the user does; any other is a fault."""
    fim = time.monotonic() + prazo
    while True:
        m = mensagens(robo, antes)
        if m:
            lido = robo.arvore(m[-1])
            if not re.search(texto, lido):
                raise r.Falha("esperava %r; veio: %s" % (texto, lido.replace("\n", " ")))
            # The step's screenshot shows the message it answers.
            robo.foto_do_passo()
            robo.clica(botao, "push button", m[-1])
            robo.espera_sumir(m[-1])
            return lido
        if time.monotonic() > fim:
            raise r.Falha("nenhuma mensagem %r apareceu" % texto)
        time.sleep(0.3)


def nfe_do_pedido(robo, principal):
    """Opções Pedido › Gerar NF-e over the billed order: the NF-e window opens filled from it, the first
    note's number and series are confirmed, and the note is saved."""
    with robo.passo("o pedido faturado escolhido"):
        robo.clica("Movimento", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pedido", "push button", principal)
        pedidos = robo.espera_janela_nova(antes)
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", pedidos, prazo=30))
    with robo.passo("Opções Pedido › Gerar NF-e"):
        robo.menu("Opções Pedido", "Gerar NF-e", pedidos)
        numeracao(robo)
        nfe = robo.espera("Emissão de NF-e", None, prazo=30)
        le_texto(robo, "Nome", "CLIENTE ROBO LTDA", nfe, prazo=30)
        # The recipient's code, in a line of its own with its search button, is named by its caption.
        le_texto(robo, "Destinatário", "1", nfe)
        le_texto(robo, "Série", "1", nfe)
        le_texto(robo, "Número", "1", nfe)
        le_texto(robo, "Total da Nota", "R$ 1.851,84", nfe)
    with robo.passo("a NF-e salva"):
        salva(robo, nfe, "NF-e")
        robo.espera("Não Processada", "table cell", nfe, prazo=30)
    return nfe


def nfe_enviada(robo, nfe):
    """Envio Simplificado: the note goes to the local authority, which authorises it; the answer names
    the homologation environment, status 100 and the protocol, and the list then reads it as sent."""
    with robo.passo("Envio Simplificado"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nfe, prazo=30))
        antes = robo.janelas()
        robo.clica("Envio Simplificado", "push button", nfe)
        responde(robo, antes, "Deseja realmente executar a operação?", "Sim")
    with robo.passo("a NF-e autorizada"):
        # The authorisation's status 100 ("Autorizado o uso da NF-e") of the NF-e's answer table, in the
        # homologation environment (tpAmb 2), with its protocol number.
        lido = responde(robo, antes, r"(?s)Tipo de Ambiente:\s*2.*Status da resposta: 100.*"
                        r"Autorizado o uso da NF-e.*Protocolo: \d{15}", "OK", prazo=90)
        protocolo = re.search(r"Protocolo: (\d{15})", lido).group(1)
        robo.espera("Autorizada", "table cell", nfe, prazo=30)
    return protocolo


def numeracao(robo):
    """The company's first document of a kind asks where its numbering starts: number 1 of series 1,
    confirmed, and the two questions that follow answered Sim. The dialog is returned."""
    dialogo = robo.espera("Digite o número e série", "dialog", prazo=30)
    le_texto(robo, "Número", "1", dialogo)
    robo.preenche("Série", "1", "text", dialogo)
    antes = robo.janelas()
    robo.clica("Confirmar", "push button", dialogo)
    responde(robo, antes, "Deseja utilizar esse número e série", "Sim")
    responde(robo, antes, "Isso é importante", "Sim")
    return dialogo


def em_quatro(chave):
    """An access key as the fiscal printouts print it, in groups of four digits."""
    return " ".join(chave[i:i + 4] for i in range(0, len(chave), 4))


def digito_chave(chave43):
    """The access key's check digit: modulo 11 with weights 2 to 9 from the right, 0 when the
    remainder is 0 or 1 (the NF-e layout's rule)."""
    soma = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(chave43)))
    resto = soma % 11
    return 0 if resto < 2 else 11 - resto


def danfe_pdf(robo, nfe, protocolo):
    """Opções NF-e › Salvar em formato PDF into the folder offered, and the file read back as the user
    reads it: the access key, the recipient, the total and the authorisation protocol."""
    pasta = os.path.join(robo.inst.raiz, "DFe", "NFe", "PDF")
    with robo.passo("Opções NF-e › Salvar em formato PDF"):
        emissao = robo.espera(re.compile(r"\d\d/\d\d/\d{4} \d\d:\d\d:\d\d"), "table cell", nfe)
        dia, mes, ano = re.match(r"(\d\d)/(\d\d)/(\d{4})", robo.nome_de(emissao)).groups()
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nfe))
        robo.menu("Opções NF-e", "Salvar em formato PDF", nfe)
        escolha = robo.espera("Selecione a pasta", "dialog", prazo=30)
        antes = robo.janelas()
        robo.clica("Selecionar", "push button", escolha)
        responde(robo, antes, "Salvo com sucesso na pasta:.*" + re.escape(pasta), "Não")
    with robo.passo("o DANFE lido do PDF"):
        arquivos = [f for f in os.listdir(pasta) if f.endswith(".pdf")]
        if len(arquivos) != 1:
            raise r.Falha("a pasta %s tem %r, não um PDF" % (pasta, arquivos))
        texto = subprocess.run(["pdftotext", "-layout", os.path.join(pasta, arquivos[0]), "-"],
                               capture_output=True, text=True, check=True).stdout
        corrido = re.sub(r"\s+", "", texto)
        # The key by the layout: state 31 (MG), year and month of issue, the issuer's CNPJ, model 55,
        # series 001, number 000000001, issue type 1 (normal), then the random code and the check digit.
        inicio = "31" + ano[2:] + mes + "11222333000181" + "55" + "001" + "000000001" + "1"
        m = re.search(inicio + r"(\d{8})(\d)", corrido)
        if not m:
            raise r.Falha("o DANFE não traz a chave que começa por %s" % inicio)
        chave = m.group(0)
        if int(m.group(2)) != digito_chave(chave[:43]):
            raise r.Falha("o dígito da chave %s não confere" % chave)
        # Printed in groups of four, as the DANFE's layout has it.
        if em_quatro(chave) not in texto:
            raise r.Falha("o DANFE não imprime a chave %s em grupos de quatro" % chave)
        # In homologation the recipient's name is the fixed text the layout requires; the customer is
        # told by its CNPJ and address.
        for esperado in ("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "11.444.777/0001-61",
                         "AVENIDA PAULISTA, 1000", "CAFE TORRADO ROBO", "1.851,84", protocolo,
                         "RUA DA BAHIA, 1200", "0623079040081"):
            if esperado not in texto:
                raise r.Falha("o DANFE não traz %r" % esperado)
        if "%s/%s/%s" % (dia, mes, ano) not in texto:
            raise r.Falha("o DANFE não traz a data de emissão %s/%s/%s" % (dia, mes, ano))
        # The step's screenshot shows the DANFE read, beside the list it was saved from.
        robo.mostra_conferido(os.path.join(pasta, arquivos[0]), [em_quatro(chave), protocolo, "1.851,84"])


def fechamento_de_caixa(robo, principal):
    """Financeiro › Fechamento de Caixa closes point-of-sale shifts; a back-office sale opens none, so
    on this road its list is empty: the day's cash was read in the account's movement above."""
    with robo.passo("Financeiro › Fechamento de Caixa"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Fechamento de Caixa", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Fechamento de Caixa":
            raise r.Falha("Fechamento de Caixa abriu %r" % robo.nome_de(janela))
        robo.espera("Consolidar", "push button", janela)
        if robo.todos(janela, "table cell", lambda o: robo.nome_de(o).strip() != ""):
            raise r.Falha("o fechamento de caixa lista turnos numa instalação sem PDV")
    robo.tecla("Escape")
    robo.espera_sumir(janela)


# The new network's company and its branch: CNPJs whose check digits follow the Receita Federal's
# modulo-11 rule, of a root other than the development company's (a company of the same root would
# ask to join that company's network instead).
REDE_CNPJ, FILIAL_CNPJ = "45678901000175", "45678901000256"
REDE_SENHA, FILIAL_SENHA = "Rede#Robo1", "Filial#Robo1"


def login(robo, empresa, usuario, senha):
    """The login window as a user meets it: the company picked from the list (when it offers one), then
    the user and password; the main window opens."""
    with robo.passo("login em %s" % empresa):
        janela = robo.espera("Quorvane", "dialog", prazo=120)
        robo.espera(re.compile("Próximo|Entrar"), "push button", janela, prazo=60)
        if robo.acha("Próximo", "push button", janela) is not None:
            # A card shows the company's names and document on lines of their own.
            robo.clica(robo.espera(re.compile("(?s).*" + re.escape(empresa) + ".*"), "list item", janela))
            robo.clica("Próximo", "push button", janela)
        robo.preenche("Usuário", usuario, "text", janela)
        robo.preenche("Senha", senha, "password text", janela)
        antes = robo.janelas()
        robo.clica("Entrar", "push button", janela)

        def entrou():
            # A refusal is told on the window itself, which stays.
            recusa = robo.todos(janela, "label", lambda o: "incorreta" in robo.nome_de(o) or
                                "Inválida" in robo.nome_de(o))
            if recusa:
                raise r.Falha("o login em %s respondeu: %s" % (empresa, robo.nome_de(recusa[0])))
            return not robo.visivel(janela)
        ate_que(robo, antes, entrou, "o login em " + empresa,
                "a tela de login não fechou depois do login em " + empresa, prazo=120)
        principal = robo.espera("Quorvane", "frame")
        # The status bar names the company the user is in.
        robo.espera(re.compile("Empresa: .*" + re.escape(empresa) + ".*"), "label", principal, prazo=60)
    return principal


def nova_rede(robo):
    """Incluir Outra Empresa on the login window of a fresh install, before any login: the CNPJ looked
    up, the network's name, the company's names and the first user's name, login and password typed,
    Adicionar; the company is then in the list, and its first login is made with that user."""
    with robo.passo("a tela de login abre"):
        janela = robo.espera("Quorvane", "dialog", prazo=240)
        robo.espera(re.compile("Próximo|Entrar"), "push button", janela, prazo=60)
    with robo.passo("Incluir Outra Empresa"):
        robo.clica(robo.espera("Incluir Outra Empresa", None, janela))
        robo.foca(robo.espera("CNPJ", "text", janela))
        robo.escreve(REDE_CNPJ)
        robo.tecla("Tab")
        robo.espera("Nome da Rede", "text", janela, prazo=60)
    with robo.passo("a rede, a empresa e o primeiro usuário digitados"):
        robo.preenche("Nome da Rede", "REDE ROBO", "text", janela)
        robo.preenche("Razão Social", "REDE ROBO COMERCIO LTDA", "text", janela)
        robo.preenche("Nome Fantasia", "REDE ROBO", "text", janela)
        robo.preenche("Nome", "ADMINISTRADOR DA REDE", "text", janela)
        robo.preenche("Usuário", "GERENTE", "text", janela)
        robo.preenche("Senha", REDE_SENHA, "password text", janela)
    with robo.passo("Adicionar"):
        antes = robo.janelas()
        robo.clica("Adicionar", "push button", janela)
        ate_que(robo, antes, lambda: robo.acha(re.compile("(?s).*REDE ROBO.*"), "list item", janela) is not None,
                "Adicionar", "a empresa cadastrada não aparece na lista da tela de login", prazo=60)
    return login(robo, "REDE ROBO", "GERENTE", REDE_SENHA)


def nova_filial(robo, principal):
    """Utilitários › Dados de Usuário › Nova Filial, by the network's administrator: the branch's CNPJ
    and names and its first user with a password; the branch joins this workstation's list."""
    with robo.passo("Utilitários › Dados de Usuário"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Dados de Usuário", "push button", principal)
        usuarios = robo.espera_janela_nova(antes)
    with robo.passo("Nova Filial"):
        antes = robo.janelas()
        robo.clica("Nova Filial", "push button", usuarios)
        filial = robo.espera_janela_nova(antes)
        if robo.nome_de(filial) != "Cadastro de Filial":
            raise r.Falha("Nova Filial abriu %r" % robo.nome_de(filial))
    with robo.passo("a filial e o seu primeiro usuário digitados"):
        robo.foca(robo.espera("CNPJ", "text", filial))
        robo.escreve(FILIAL_CNPJ)
        robo.preenche("Razão Social", "REDE ROBO FILIAL CENTRO LTDA", "text", filial)
        robo.preenche("Fantasia", "ROBO FILIAL CENTRO", "text", filial)
        robo.preenche("Nome do Usuário", "GERENTE DA FILIAL", "text", filial)
        robo.preenche("Usuário", "FILIAL", "text", filial)
        robo.preenche("Senha", FILIAL_SENHA, "password text", filial)
        robo.preenche("Confirme a Senha", FILIAL_SENHA, "password text", filial)
    with robo.passo("Cadastrar"):
        antes = robo.janelas()
        robo.clica("Cadastrar", "push button", filial)
        responde(robo, antes, "Filial REDE ROBO FILIAL CENTRO LTDA cadastrada.*usuário FILIAL", "OK", prazo=60)
        robo.espera_sumir(filial)
    robo.tecla("Escape")
    robo.espera_sumir(usuarios)


def troca(robo, principal, empresa, usuario, senha):
    """Utilitários › Trocar: the login window again, into another company of the list."""
    with robo.passo("Utilitários › Trocar"):
        robo.clica("Utilitários", "page tab", principal)
        robo.clica("Trocar", "push button", principal)
    return login(robo, empresa, usuario, senha)


def primeiros_acessos(robo):
    """The new network's first login and its branch's, then the development company's ADMIN."""
    principal = nova_rede(robo)
    nova_filial(robo, principal)
    principal = troca(robo, principal, "ROBO FILIAL CENTRO", "FILIAL", FILIAL_SENHA)
    return troca(robo, principal, "EMPRESA TESTE LTDA", "ADMIN", robo.inst.senha_admin())


def caminho(robo):
    principal = primeiros_acessos(robo)
    empresa(robo, principal)
    cliente(robo, principal)
    vendedor(robo, principal)
    local_estoque(robo, principal)
    grupo(robo, principal)
    produto(robo, principal)
    # The Simples Nacional company's notes from 4 January 2027 take the month's DAS shares.
    partilha_das(robo, principal)
    pedidos = pedido(robo, principal)
    faturamento(robo, pedidos)
    # What the billing asked for: the account the cash goes to and its cost centre.
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)
    cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    configuracao_recebimento(robo, principal)
    prazo(robo, principal)
    recebimento = faturar(robo, principal)
    recebe_a_prazo(robo, recebimento)
    pedidos = robo.acha("Emissão de Pedido", None)
    if pedidos is not None:
        alteracao_recusada(robo, pedidos)
    robo.tecla("Escape")
    if pedidos is not None:
        robo.espera_sumir(pedidos)
    titulo_recebido(robo, principal)
    fechamento(robo, principal)
    # What the NF-e needs first: the company's certificate and the homologation environment.
    certificado(robo, principal)
    nfe = nfe_do_pedido(robo, principal)
    protocolo = nfe_enviada(robo, nfe)
    danfe_pdf(robo, nfe, protocolo)
    robo.tecla("Escape")
    robo.espera_sumir(nfe)
    # The order's window, hidden while its note was filled, shows again once the note's closes.
    pedidos = robo.acha("Emissão de Pedido", None)
    if pedidos is not None:
        robo.tecla("Escape")
        robo.espera_sumir(pedidos)
    fechamento_de_caixa(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)

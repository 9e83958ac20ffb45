"""The report hub's road, from the login on an empty install: the records a report lists are typed
through their windows first (the main road's, up to its NF-e authorised, and a budget), then a
report of each family that holds them is chosen in the hub's tree, confirmed with its default filters
to its preview, exported to PDF with the hub's button into the install's folder, and read back.

A report of an empty install answers "Dados Insuficientes!": each report here must not.
"""
import datetime
import os
import re
import subprocess
import time

import principal as p
import robo as r


def exporta_pdf(robo, principal, pasta, nome):
    """Salvar › Exportar PDF: a report drawn by the program asks for the file's name, one drawn by the
    maker's web API for a folder (its file named by the hour); either is answered with the install's
    folder. The PDF written there, new, is read back."""
    antes_arquivos = set(os.listdir(pasta))
    antes = robo.janelas()
    robo.clica("Exportar PDF", "push button", principal)
    escolha = robo.espera(re.compile("Salvar|Selecione a pasta"), "dialog", prazo=30)
    if robo.nome_de(escolha) == "Salvar":
        robo.preenche("Nome do arquivo:", os.path.join(pasta, r._slug(nome) + ".pdf"), "text", escolha)
        robo.clica("Salvar", "push button", escolha)
    else:
        robo.preenche("Pasta:", pasta, "text", escolha)
        robo.clica("Selecionar", "push button", escolha)
    robo.espera_sumir(escolha)
    # The program names the file it wrote, in the folder chosen.
    p.responde(robo, antes, "Arquivo salvo com sucesso em:.*" + re.escape(pasta), "OK", prazo=60)
    novos = [f for f in set(os.listdir(pasta)) - antes_arquivos if f.lower().endswith(".pdf")]
    if not novos:
        raise r.Falha("nenhum PDF novo em %s" % pasta)
    lido = subprocess.run(["pdftotext", "-layout", os.path.join(pasta, novos[0]), "-"], capture_output=True, text=True)
    if lido.returncode != 0:
        raise r.Falha("o PDF salvo não se lê: %s" % lido.stderr)
    return lido.stdout


def nomeado(robo, principal, legenda):
    """The filter's input a user finds by the caption above it (not the caption itself)."""
    fim = time.monotonic() + 20
    while not robo.todos(principal, filtro=lambda o: robo.nome_de(o) == legenda and
                             robo.papel(o) not in ("label", "check box")):
        if time.monotonic() > fim:
            raise r.Falha("nenhum campo do filtro se chama %r" % legenda)
        time.sleep(0.2)


def relatorio(robo, principal, familia, nome, esperados, legendas=(), opcoes=()):
    """The report named so, under its family's heading in the hub's tree, confirmed to its preview and
    exported; the PDF must hold each text of `esperados`. Each of `opcoes` (a caption and its role,
    e.g. a radio button) is pressed among the filters before confirming."""
    with robo.passo("Relatório › %s › %s" % (familia, nome)):
        robo.clica("Relatório", "page tab", principal)
        voltar = robo.acha("Voltar", "push button", principal)
        if voltar is not None:
            robo.clica(voltar)
        robo.espera(familia, "check box", principal)
        robo.clica(nome, "push button", principal)
        robo.espera("Confirmar", "push button", principal, habilitado=True)
        for legenda in legendas:
            nomeado(robo, principal, legenda)
        for legenda, papel in opcoes:
            robo.clica(legenda, papel, principal)
    with robo.passo("%s: a prévia" % nome):
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", principal)
        # The preview follows in the hub's right-hand side; Confirmar comes back once it is laid out.
        fim = time.monotonic() + 90
        time.sleep(0.5)
        while not robo.habilitado(robo.espera("Confirmar", "push button", principal)):
            m = p.mensagens(robo, antes)
            if m:
                raise r.Falha("%s respondeu: %s" % (nome, robo.arvore(m[-1]).replace("\n", " ")))
            if time.monotonic() > fim:
                raise r.Falha("%s: a prévia não terminou" % nome)
            time.sleep(0.3)
        m = p.mensagens(robo, antes)
        if m:
            raise r.Falha("%s respondeu: %s" % (nome, robo.arvore(m[-1]).replace("\n", " ")))
    with robo.passo("%s em PDF" % nome):
        texto = exporta_pdf(robo, principal, robo.inst.raiz, nome)
        for esperado in esperados:
            if callable(esperado):
                esperado(texto)
            elif not re.search(esperado, texto):
                raise r.Falha("o PDF de %s não traz %r:\n%s" % (nome, esperado, texto[:1500]))


def hoje():
    """Today as a report prints it, a pattern: the program dates in Brasília's time, which is a day
    behind this machine's late at night (UTC), so either day is the road's."""
    import zoneinfo
    dias = {datetime.date.today(), datetime.datetime.now(zoneinfo.ZoneInfo("America/Sao_Paulo")).date()}
    return "(?:%s)" % "|".join(re.escape(d.strftime("%d/%m/%Y")) for d in sorted(dias))


def vence_em_30_dias(texto):
    """The instalment's line: the customer, its issue, its due date 30 days later (the term "30 DIAS"
    counts from the issue) and its value."""
    m = re.search(r"CLIENTE ROBO LTDA\s+(\d\d/\d\d/\d{4})\s+(\d\d/\d\d/\d{4})\s+R\$ ?1\.851,84", texto)
    if not m:
        raise r.Falha("Títulos a Receber não lista a parcela de R$ 1.851,84:\n%s" % texto[:1500])
    emissao, vencimento = (datetime.datetime.strptime(d, "%d/%m/%Y").date() for d in m.groups())
    if vencimento - emissao != datetime.timedelta(days=30):
        raise r.Falha("a parcela emitida em %s vence em %s, não 30 dias depois" % m.groups())


def orcamento(robo, principal):
    """Movimento › Orçamento: the customer, the salesperson and the same item as the order, saved."""
    with robo.passo("Movimento › Orçamento"):
        janela = p.abre(robo, principal, "Movimento", "Orçamento")
        robo.espera("Incluir Item", "push button", janela)
        robo.preenche("Cliente", "1", "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "CLIENTE ROBO LTDA", janela)
        robo.preenche("Vendedor", "2", "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "VENDEDOR ROBO", janela)
    with robo.passo("o item do orçamento"):
        p.item_do_produto(robo, janela)
    with robo.passo("o orçamento salvo"):
        p.salva(robo, janela, "Orçamento")
        robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    # The main road's records, through the same windows: the company's data, the customer, the
    # salesperson, the product and its stock, the order billed on a term (its open instalment) and its
    # NF-e authorised.
    p.empresa(robo, principal)
    p.cliente(robo, principal)
    p.vendedor(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal)
    pedidos = p.pedido(robo, principal)
    p.faturamento(robo, pedidos)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)
    orcamento(robo, principal)
    p.cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    p.configuracao_recebimento(robo, principal)
    p.prazo(robo, principal)
    p.recebe_a_prazo(robo, p.faturar(robo, principal))
    pedidos = robo.acha("Emissão de Pedido", None)
    robo.tecla("Escape")
    if pedidos is not None:
        robo.espera_sumir(pedidos)
    p.certificado(robo, principal)
    nfe = p.nfe_do_pedido(robo, principal)
    p.nfe_enviada(robo, nfe)
    robo.tecla("Escape")
    robo.espera_sumir(nfe)
    pedidos = robo.acha("Emissão de Pedido", None)
    if pedidos is not None:
        robo.tecla("Escape")
        robo.espera_sumir(pedidos)
    # Each report's expected lines are the records typed above; the totals are the order's 1,5 kg at
    # R$ 1.234,56 (R$ 1.851,84), and the product's first 10 kg less the 1,5 kg billed.
    relatorio(robo, principal, "Pessoa", "Relação de Funcionários", [r"2\s+VENDEDOR ROBO\s+529\.982\.247-25",
                                                                     r"Total Registros:\s+1"])
    relatorio(robo, principal, "Produto", "Relação de Produtos", [r"CAFE TORRADO ROBO\s+00\s+5\.102\s+0,00 102\s+1709600\s+09012100"])
    relatorio(robo, principal, "Pedido", "Relação Pedido Por Período", [r"1 CLIENTE ROBO LTDA", r"Total Líquido:\s*R\$ ?1\.851,84"],
              legendas=("Período", "Filtrar Destinatário"))
    # The company's starting chart of accounts, with no movement yet.
    relatorio(robo, principal, "Financeiro", "Balancete Analítico/Sintético", [r"1\.01\.001\s+VENDAS EM DINHEIRO",
                                                                               r"SALDO\s+R\$ 0,00"])
    relatorio(robo, principal, "Pedido de Compra", "Relação Produto Saldo Mais Pedido Compra",
              [r"CAFE TORRADO ROBO\s+8,500\s+0,000\s+8,500"])
    # The order's one instalment, still open, and its authorised NF-e (number 1, series 1).
    relatorio(robo, principal, "Conta", "Títulos a Receber", [vence_em_30_dias, r"Total recebido\s+R\$ ?0,00"])
    relatorio(robo, principal, "Relação de Documentos Fiscais", "Relação NF-e", [r"CLIENTE ROBO LTDA", r"1\.851,84"])
    relatorio(robo, principal, "Orçamento", "Relação de Orçamento",
              [r"Número Orçamento: 1\s.*Cliente: CLIENTE ROBO LTDA",
               r"1 CAFE TORRADO ROBO\s+1,500\s+R\$ ?1\.234,56\s+R\$ ?0,00\s+R\$ ?1\.851,84"])


if __name__ == "__main__":
    r.principal(caminho)

"""The report hub's road, from the login on an empty install: the records a report lists are typed
through their windows first (the main road's, up to its NF-e authorised, a purchase order printed and
read back, and a budget), then a report of each family that holds them is chosen in the hub's tree,
confirmed with its default filters to its preview, exported to PDF with the hub's button into the
install's folder, and read back.

Then every report window the hub's tree shows, found in the tree itself, is opened and confirmed
with the filters it opens with (the road's product given where a report of one product asks for it):
printed, exported and read back where the road's records feed it, counted empty with the reason where
it answers "Dados Insuficientes!", and a fault otherwise. The road is walked in parts side by side
(--parte i/n: the i-th of every n windows of the tree), each typing the same records; the first also
reads the family reports' lines.

A report of an empty install answers "Dados Insuficientes!": each report read here must not.
"""
import datetime
import os
import re
import subprocess
import time

import nfe_fornecedor as nf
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
        hub(robo, principal)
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


def hub(robo, principal):
    """The hub's tree of reports on the "Relatório" tab, a filter dialog closed by its "Voltar"."""
    robo.clica("Relatório", "page tab", principal)
    voltar = robo.acha("Voltar", "push button", principal)
    if voltar is not None:
        robo.clica(voltar)
    fim = time.monotonic() + 30
    while robo.acha("Voltar", "push button", principal) is not None:
        if time.monotonic() > fim:
            raise r.Falha("o diálogo do relatório não voltou à árvore")
        time.sleep(0.2)


def arvore_do_hub(robo, principal):
    """The report windows as the hub's tree shows them: each family's heading (a check box that folds
    its reports) and the report buttons under it, in the order on the screen. A family is told by its
    heading's own panel: the heading first, then the panel of the buttons it folds."""
    with robo.passo("Relatório: a árvore dos relatórios"):
        hub(robo, principal)
        familias = []
        for cabecalho in robo.todos(principal, "check box"):
            grupo = cabecalho.parent
            if grupo is None or grupo == principal:
                continue
            filhos = robo._filhos(grupo)
            if len(filhos) != 2 or filhos[0] != cabecalho or robo.todos(filhos[1], "check box"):
                continue
            if not robo.estado(cabecalho, robo.a.STATE_CHECKED):
                robo.clica(cabecalho)
            botoes = [robo.nome_de(b) for b in robo.todos(grupo, "push button") if robo.nome_de(b)]
            if botoes:
                familias.append((robo.nome_de(cabecalho), botoes))
        if not familias:
            raise r.Falha("a árvore do Relatório não mostra família alguma:\n" + robo.arvore(principal))
        return familias


# The empty answer of a report whose filters find nothing.
VAZIO = re.compile(r"Dados [Ii]nsuficientes!?")


def sem_data_nem_hora(texto):
    """A printed report's text without its dates and hours (a report printed again differs by them)."""
    return re.sub(r"\d\d/\d\d/\d{4}|\d\d:\d\d(:\d\d)?", "", texto).strip()


def imprime(robo, principal, familia, nome, anterior):
    """The report window named so opened from the hub's tree and confirmed with the filters it opens
    with. Its answer: ("impresso", the PDF's text) when it drew a preview, exported and read back;
    ("vazio", why) when it found nothing of its kind; ("falhou", what it said) otherwise."""
    with robo.passo("Relatório › %s › %s" % (familia, nome)):
        hub(robo, principal)
        antes = robo.janelas()
        robo.clica(nome, "push button", principal)
        fim = time.monotonic() + 60
        while True:
            m = p.mensagens(robo, antes)
            if m:
                dito = robo.arvore(m[-1]).replace("\n", " ")
                fecha_mensagens(robo, antes)
                return "falhou", "ao abrir: " + dito
            confirmar = robo.acha("Confirmar", "push button", principal)
            if confirmar is not None and robo.habilitado(confirmar):
                break
            if time.monotonic() > fim:
                return "falhou", "o diálogo não abriu"
            time.sleep(0.3)
    pediu = False
    while True:
        with robo.passo("%s: a prévia" % nome):
            robo.clica("Confirmar", "push button", principal)
            dito = previa(robo, principal, antes)
        if dito is None:
            break
        if VAZIO.search(dito):
            return "vazio", "respondeu \"Dados Insuficientes!\": nenhum registro do seu tipo no caminho"
        # A report of one product asks for it: the road's product is given, as a user picks it.
        if not pediu and PEDE_PRODUTO.search(dito):
            pediu = True
            with robo.passo("%s: o produto do caminho no filtro" % nome):
                da_o_produto(robo, principal)
            continue
        return "falhou", dito.replace("\n", " ")
    if robo.acha("Exportar PDF", "push button", principal) is None or not robo.habilitado(
            robo.acha("Exportar PDF", "push button", principal)):
        return "vazio", "nenhuma prévia, sem mensagem: nenhum registro do seu tipo no caminho"
    with robo.passo("%s em PDF" % nome):
        # A folder of its own: the reports read above wrote files of the same names.
        pasta = os.path.join(robo.inst.raiz, "todos")
        os.makedirs(pasta, exist_ok=True)
        texto = exporta_pdf(robo, principal, pasta, nome)
    # A report that finds nothing and says so by leaving the hub's preview as it was.
    if anterior is not None and sem_data_nem_hora(texto) == sem_data_nem_hora(anterior):
        return "vazio", "a prévia ficou a do relatório anterior: nenhum registro do seu tipo no caminho"
    if not sem_data_nem_hora(texto):
        return "falhou", "o PDF não traz texto"
    return "impresso", texto


# A report of one product, confirmed without one.
PEDE_PRODUTO = re.compile(r"[Ss]elecion\w* (o|um) produto|Filtro requerido.*Produto", re.S)


def previa(robo, principal, antes):
    """After Confirmar: None once the preview is drawn (Confirmar enabled again), or what the message
    that came up said, the message closed."""
    fim = time.monotonic() + 120
    time.sleep(0.5)
    while True:
        m = p.mensagens(robo, antes)
        if m:
            dito = robo.arvore(m[-1])
            robo.foto_do_passo()
            fecha_mensagens(robo, antes)
            return dito
        confirmar = robo.acha("Confirmar", "push button", principal)
        if confirmar is not None and robo.habilitado(confirmar):
            return None
        if time.monotonic() > fim:
            return "a prévia não terminou"
        time.sleep(0.3)


def da_o_produto(robo, principal):
    """The filter's product: its box ticked where it has one, the road's product code (1) typed and
    taken on Enter, its description read back."""
    marca = robo.acha("Filtrar Produto", "check box", principal)
    if marca is not None and not robo.estado(marca, robo.a.STATE_CHECKED):
        robo.clica(marca)
    campos = robo.todos(principal, "text", lambda o: robo.nome_de(o) in ("Produto", "Filtrar Produto"))
    if not campos:
        raise r.Falha("o filtro não tem campo de produto")
    robo.clica(campos[0])
    robo.tecla("ctrl+a", "BackSpace")
    robo.escreve("1")
    robo.tecla("Return")
    p.espera_texto(robo, "CAFE TORRADO ROBO", principal)


def fecha_mensagens(robo, antes):
    """Each message or dialog that came up closed as a user closes it: a message by its one button, any
    other by Escape."""
    for _ in range(5):
        m = p.mensagens(robo, antes)
        if not m:
            return
        botoes = robo.todos(m[-1], "push button")
        if len(botoes) == 1:
            robo.clica(botoes[0])
        else:
            robo.tecla("Escape")
        robo.espera_sumir(m[-1], prazo=20)


def todos_os_relatorios(robo, principal):
    """Every report window the hub's tree shows, this part's share of them (the i-th of every n), each
    opened and confirmed with the filters it opens with; the counts printed at the end. A report that
    fails to open or print fails the road, naming each."""
    familias = arvore_do_hub(robo, principal)
    todos = [(f, n) for f, nomes in familias for n in nomes]
    minha = [e for i, e in enumerate(todos) if i % robo.partes == robo.parte - 1]
    impressos, vazios, falhas = [], [], []
    anterior = None
    for familia, nome in minha:
        try:
            resultado, dito = imprime(robo, principal, familia, nome, anterior)
        except r.Falha as e:
            resultado, dito = "falhou", str(e)
        if resultado == "impresso":
            impressos.append((familia, nome))
            anterior = dito
        elif resultado == "vazio":
            vazios.append((familia, nome, dito))
        else:
            robo.foto("falhou " + nome)
            falhas.append((familia, nome, dito))
            fecha_mensagens(robo, [])
    print("relatórios: %d na árvore, %d nesta parte (%d/%d): %d impressos com linhas, %d vazios, %d falharam"
          % (len(todos), len(minha), robo.parte, robo.partes, len(impressos), len(vazios), len(falhas)), flush=True)
    for familia, nome in impressos:
        print("  impresso: %s › %s" % (familia, nome), flush=True)
    for familia, nome, porque in vazios:
        print("  vazio: %s › %s: %s" % (familia, nome, porque), flush=True)
    for familia, nome, porque in falhas:
        print("  FALHOU: %s › %s: %s" % (familia, nome, porque), flush=True)
    if falhas:
        raise r.Falha("%d relatórios falharam:\n  " % len(falhas) +
                      "\n  ".join("%s › %s: %s" % f for f in falhas))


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


# A unit of five letters, which no fresh install lists (its shared table of units holds UN, KG, CX, LT
# and M) and no window registers: the install's owner adds it to the shared table and raises the
# table's version, as the owner's updates of the shared tables do, and the program is started again
# (it fetches the shared tables whose version moved as it opens, before its login window).
UNIDADE_LONGA = "FARDO"


def unidade_do_dono(robo, sigla):
    srv = os.path.join(robo.inst.raiz, "Servidor")
    with open(os.path.join(srv, "pg.port")) as f:
        porta = f.read().strip()
    # The seed gives its units their codes, behind the table's sequence: the next code is taken by hand.
    sql = ("INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_unidade, uni_ds_sigla, uni_ds_descricao, "
           "uni_fl_fracionada) SELECT coalesce(max(uni_cd_unidade), 0) + 1, '%s', '%s', '%s', 'N' "
           "FROM auxiliares.unidade_medida HAVING NOT coalesce(bool_or(uni_ds_unidade = '%s'), false); "
           # The workstations' cached copy of the table is fetched again when its version is raised.
           "UPDATE auxiliares.versao_auxiliares SET vxa_cd_unidade = vxa_cd_unidade + 1" % (sigla, sigla, sigla, sigla))
    comando = ["psql", "-X", "-q", "-At", "-h", os.path.join(srv, "pgdata"), "-p", porta, "-U", "postgres",
               "-d", "quorvane", "-v", "ON_ERROR_STOP=1", "-c", sql]
    if os.getuid() == 0:
        comando = ["runuser", "-u", "postgres", "--"] + comando
    feito = subprocess.run(comando, capture_output=True, text=True)
    if feito.returncode != 0:
        raise r.Falha("a unidade %s não entrou: %s" % (sigla, feito.stderr))
    # The program alone is closed (the servers scripts/run started stay up) and started again.
    janela = robo.acha("Quorvane", "dialog")
    robo.inst.programa.terminate()
    robo.inst.programa.wait(30)
    if janela is not None:
        robo.espera_sumir(janela)
    robo.inst.inicia(robo.tela.env)


def produto_comprado(robo, principal, nome, entrada, saida):
    """A product bought for resale, typed in Cadastro › Produtos as the road's product is, with its own
    units of purchase and of sale (the window requires both)."""
    with robo.passo("Cadastro › Produtos: %s" % nome):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos", inserir=False)
        antes = robo.janelas()
        robo.clica("Inserir", "push button", produtos)
        # A product after the first is offered the last one's data: a new one is typed.
        p.responde(robo, antes, "Deseja reaproveitar dados do último produto cadastrado", "Não")
        robo.espera("Salvar", "push button", produtos)
    p.produto_digitado(robo, produtos, descricao=nome, entrada=entrada, saida=saida)
    with robo.passo("%s salvo" % nome):
        p.salva(robo, produtos, "Produtos")
        robo.espera(nome, "table cell", produtos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def fornecedor(robo, principal):
    # CNPJ 33.444.555/0001-XX, its check digits by the Receita Federal's modulo-11 rule.
    p.pessoa(robo, principal, "FORNECEDOR ROBO LTDA", "Fornecedor", nf.digito_cnpj("334445550001"))


# The purchase order's items: a product bought by the bale (a unit of five letters; its code follows the
# road's product) and the road's product, bought by the kilo; 2 of each at their cost.
COMPRADOS = [("ACUCAR ROBO", "2", UNIDADE_LONGA), ("CAFE TORRADO ROBO", "1", "KG")]


def pedido_de_compra(robo, principal, fornecedor="3", responsavel="2"):
    """Movimento › Pedido de Compra: the supplier, the company's employee in charge, an item of each of
    the products bought, saved; then Opções › Imprimir, its PDF saved and read back; then the order
    finished and reopened from Opções. The printout's
    "Unidade" of each item is the unit it is bought in, whole, and the unit of sale where the product has
    no unit of purchase (the order's item records none of its own)."""
    with robo.passo("Movimento › Pedido de Compra"):
        janela = p.abre(robo, principal, "Movimento", "Pedido de Compra")
        robo.espera("Salvar", "push button", janela)
        p.codigo_ao_lado(robo, "Fornecedor", fornecedor, "FORNECEDOR ROBO LTDA", janela)
        p.codigo_ao_lado(robo, "Responsável", responsavel, "VENDEDOR ROBO", janela)
    for nome, codigo, _ in COMPRADOS:
        with robo.passo("o item %s" % nome):
            robo.clica("Dados Itens Pedido Compra", "page tab", janela) if robo.acha(
                "Dados Itens Pedido Compra", "page tab", janela) else robo.clica(
                robo.todos(janela, "page tab")[1])
            robo.clica("Incluir Item", "push button", janela)
            robo.preenche("Cód. Produto", codigo, "text", janela)
            robo.tecla("Return")
            p.espera_texto(robo, nome, janela)
            robo.preenche("Quantidade", "2", "spin button", janela)
            robo.tecla("Tab")
            antes = robo.janelas()
            robo.clica(p.mais_abaixo(robo, janela, "Salvar"))
            p.ate_que(robo, antes, lambda: robo.acha(nome, "table cell", janela) is not None, "o item",
                      "a grade de itens não mostra %s" % nome)
    with robo.passo("o pedido de compra salvo"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", janela)
        p.ate_que(robo, antes, lambda: robo.acha("FORNECEDOR ROBO LTDA", "table cell", janela) is not None,
                  "Salvar", "a lista de pedidos de compra não mostra o pedido", prazo=30)
    with robo.passo("Opções › Imprimir"):
        antes = robo.janelas()
        robo.menu("Opções", "Imprimir", janela)
        p.responde(robo, antes, "Deseja salvar em PDF", re.compile("Sim|Yes"), prazo=60)
        escolha = robo.espera("Salvar PDF", "dialog", prazo=30)
        arquivo = os.path.join(robo.inst.raiz, "pedido_compra.pdf")
        robo.preenche("Nome do arquivo:", arquivo, "text", escolha)
        robo.clica("Salvar", "push button", escolha)
        robo.espera_sumir(escolha)
        fim = time.monotonic() + 30
        while not os.path.exists(arquivo):
            if time.monotonic() > fim:
                raise r.Falha("o PDF do pedido de compra não foi salvo em %s" % arquivo)
            time.sleep(0.3)
        time.sleep(1)
        texto = subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True, text=True).stdout
        # Each item's line: its description, then its unit whole, then its cost of R$ 800,00.
        linhas = [r"%s\s+%s\s+R\$ ?800,00" % (re.escape(nome), unidade) for nome, _, unidade in COMPRADOS]
        robo.mostra_conferido(arquivo, linhas)
        for linha in linhas:
            if not re.search(linha, texto):
                raise r.Falha("a impressão do pedido de compra não traz %r:\n%s" % (linha, texto[:2000]))
    # The preview, then the order's window, each closed with Escape.
    for janela_aberta in reversed([j for j in robo.janelas() if robo.nome_de(j) == "Pedido de Compra"]):
        robo.tecla("Escape")
        robo.espera_sumir(janela_aberta)
    # The buyer comes back to the order once its goods are in.
    with robo.passo("Movimento › Pedido de Compra, a lista"):
        janela = p.abre(robo, principal, "Movimento", "Pedido de Compra", inserir=False)
        robo.espera("Aberto", "table cell", janela, prazo=30)
    status_do_pedido(robo, janela)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def status_do_pedido(robo, janela):
    """The order's end: Opções › Finalizar Pedido Compra on the order selected in the list, whose "Status"
    then reads "Finalizado"; then Opções › Reabrir Pedido Compra, "Aberto" again, as the reports below
    count the order still open."""
    for item, status in (("Finalizar Pedido Compra", "Finalizado"), ("Reabrir Pedido Compra", "Aberto")):
        with robo.passo("Opções › %s" % item):
            robo.clica("FORNECEDOR ROBO LTDA", "table cell", janela)
            antes = robo.janelas()
            robo.menu("Opções", item, janela)
            p.ate_que(robo, antes, lambda: robo.acha(status, "table cell", janela) is not None, item,
                      "a lista de pedidos de compra não mostra o pedido %s" % status, prazo=30)
            # The list searched again keeps the order selected.
            if not robo.estado(robo.acha(status, "table cell", janela), robo.a.STATE_SELECTED):
                raise r.Falha("depois de %s o pedido não está mais selecionado na lista" % item)


def caminho(robo):
    with robo.passo("a unidade %s na tabela do dono" % UNIDADE_LONGA):
        robo.espera("Quorvane", "dialog", prazo=240)
        unidade_do_dono(robo, UNIDADE_LONGA)
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    # The main road's records, through the same windows: the company's data, the customer, the
    # salesperson, the product and its stock, the order billed on a term (its open instalment) and its
    # NF-e authorised.
    p.empresa(robo, principal)
    p.cliente(robo, principal)
    p.vendedor(robo, principal)
    fornecedor(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal)
    # The Simples Nacional company's notes from 4 January 2027 take the month's DAS shares.
    p.partilha_das(robo, principal)
    produto_comprado(robo, principal, "ACUCAR ROBO", UNIDADE_LONGA, "KG")
    pedido_de_compra(robo, principal)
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
    if robo.parte == 1:
        relatorios_conferidos(robo, principal)
    todos_os_relatorios(robo, principal)


def relatorios_conferidos(robo, principal):
    """A report of each family that holds the road's records, its lines read in its PDF."""
    # Each report's expected lines are the records typed above; the totals are the order's 1,5 kg at
    # R$ 1.234,56 (R$ 1.851,84), and the product's first 10 kg less the 1,5 kg billed, with the 2 kg on
    # the purchase order still open to come.
    relatorio(robo, principal, "Pessoa", "Relação de Funcionários", [r"2\s+VENDEDOR ROBO\s+529\.982\.247-25",
                                                                     r"Total Registros:\s+1"])
    relatorio(robo, principal, "Produto", "Relação de Produtos", [r"CAFE TORRADO ROBO\s+00\s+5\.102\s+0,00 102\s+1709600\s+09012100"])
    relatorio(robo, principal, "Pedido", "Relação Pedido Por Período", [r"1 CLIENTE ROBO LTDA", r"Total Líquido:\s*R\$ ?1\.851,84"],
              legendas=("Período", "Filtrar Destinatário"))
    # The company's starting chart of accounts, with no movement yet.
    relatorio(robo, principal, "Financeiro", "Balancete Analítico/Sintético", [r"1\.01\.001\s+VENDAS EM DINHEIRO",
                                                                               r"SALDO\s+R\$ 0,00"])
    relatorio(robo, principal, "Pedido de Compra", "Relação Produto Saldo Mais Pedido Compra",
              [r"CAFE TORRADO ROBO\s+8,500\s+2,000\s+10,500"])
    # The order's one instalment, still open, and its authorised NF-e (number 1, series 1).
    relatorio(robo, principal, "Conta", "Títulos a Receber", [vence_em_30_dias, r"Total recebido\s+R\$ ?0,00"])
    relatorio(robo, principal, "Relação de Documentos Fiscais", "Relação NF-e", [r"CLIENTE ROBO LTDA", r"1\.851,84"])
    relatorio(robo, principal, "Orçamento", "Relação de Orçamento",
              [r"Número Orçamento: 1\s.*Cliente: CLIENTE ROBO LTDA",
               r"1 CAFE TORRADO ROBO\s+1,500\s+R\$ ?1\.234,56\s+R\$ ?0,00\s+R\$ ?1\.851,84"])


if __name__ == "__main__":
    r.principal(caminho)

"""The bank-slip road, from the login on an empty install, through the windows only: the customer; the
cost centre the return's entries go to; an Itaú account that issues slips, with its agreement (wallet
109, CNAB 400); a receivable title typed by hand; the title made a slip in the slip window; the slip
saved to PDF and read back with pdftotext (its digitable line and amount against FEBRABAN's barcode
rule, worked out here); the remittance file written (its header's bank and the title's nosso número
at the layout's columns); a return file written here from Itaú's published CNAB 400 layout, with a
settlement of that nosso número, read back through the slip window; and the title list showing the
title received.

The expected values come from the published rules: FEBRABAN's barcode and digitable line (the due-date
factor counted from 07/10/1997 and restarted at 1000 on 22/02/2025, modulo 10 and 11 digits) and
Itaú's CNAB 400 layouts and its modulo-10 check digits of account and nosso número.
"""
import datetime
import os
import re
import subprocess
import time

import principal as p
import robo as r

# The account at Itaú: agency and account as the bank gives them; the account's check digit is the
# bank's (modulo 10 over agency and account), worked out below.
AGENCIA = "0057"
CONTA = "12345"
CARTEIRA = "109"
# The agreement's last nosso número: the first slip takes the next.
ULTIMO_NOSSO_NUMERO = 12344
VALOR = "2.345,67"
VALOR_CENTAVOS = 234567
CLIENTE = "CLIENTE ROBO LTDA"
CNPJ_CLIENTE = "11444777000161"
NUMERO_TITULO = "BOL-1"
# The development company is in Minas Gerais, three hours behind UTC all year (Decreto 9.772/2019):
# the slip's dates are that state's day, whatever day the machine's UTC clock has reached.
FUSO_EMPRESA = datetime.timezone(datetime.timedelta(hours=-3))


def hoje_da_empresa():
    return datetime.datetime.now(FUSO_EMPRESA).date()


# ---- the published rules -------------------------------------------------------------------------
def modulo10(numero):
    """FEBRABAN's and Itaú's modulo 10: weights 2, 1, 2, ... from the right, the products' digits
    added, the digit what brings the sum to the next ten."""
    soma = 0
    for i, c in enumerate(reversed(numero)):
        produto = int(c) * (2 if i % 2 == 0 else 1)
        soma += produto // 10 + produto % 10
    return str((10 - soma % 10) % 10)


def modulo11_barras(numero43):
    """The barcode's general digit: weights 2 to 9 from the right, 11 less the remainder, and 1 in
    place of 0, 10 and 11."""
    soma = sum(int(c) * (2 + i % 8) for i, c in enumerate(reversed(numero43)))
    digito = 11 - soma % 11
    return "1" if digito in (0, 10, 11) else str(digito)


def fator_vencimento(vencimento):
    """Days from 07/10/1997, in four digits: past 9999 (21/02/2025) the count starts again at 1000."""
    dias = (vencimento - datetime.date(1997, 10, 7)).days
    return "%04d" % (dias if dias <= 9999 else (dias - 1000) % 9000 + 1000)


def dac_conta():
    return modulo10(AGENCIA + CONTA)


def dac_nosso_numero(nosso8):
    # Wallet 109 (not one of Itaú's wallets whose digit leaves agency and account out).
    return modulo10(AGENCIA + CONTA + CARTEIRA + nosso8)


def codigo_barras(vencimento, centavos, nosso8):
    """Bank 341, currency 9, the general digit, the factor, the amount in cents (ten digits), then
    Itaú's free field: wallet, nosso número, its digit, agency, account, its digit, 000."""
    livre = CARTEIRA + nosso8 + dac_nosso_numero(nosso8) + AGENCIA + CONTA + dac_conta() + "000"
    assert len(livre) == 25
    sem = "341" + "9" + fator_vencimento(vencimento) + "%010d" % centavos + livre
    return sem[:4] + modulo11_barras(sem) + sem[4:]


def linha_digitavel(barras):
    """FEBRABAN's digitable line of a 44-digit barcode: three fields with a modulo-10 digit each, the
    general digit, then factor and amount."""
    c1 = barras[0:4] + barras[19:24]
    c2 = barras[24:34]
    c3 = barras[34:44]
    campos = [c1 + modulo10(c1), c2 + modulo10(c2), c3 + modulo10(c3)]
    return "%s.%s %s.%s %s.%s %s %s" % (campos[0][:5], campos[0][5:], campos[1][:5], campos[1][5:],
                                        campos[2][:5], campos[2][5:], barras[4], barras[5:19])


def coluna(linha, de, ate):
    """Columns de to ate of a record, counted from 1 as the layouts count them."""
    return linha[de - 1:ate]


def registro(campos):
    """A 400-column record from (first column, text) pairs; the rest blank."""
    linha = [" "] * 400
    for de, texto in campos:
        linha[de - 1:de - 1 + len(texto)] = list(texto)
    return "".join(linha[:400])


def retorno_itau(remessa, nosso8, vencimento, centavos, pago):
    """Itaú's CNAB 400 return, as the bank sends it after the title is paid: the header, one detail
    with occurrence 06 (liquidação normal) and the trailer. The company's data are those the
    remittance gave the bank."""
    header = remessa[0]
    detalhe = next(l for l in remessa if l.startswith("1"))
    ddmmaa = pago.strftime("%d%m%y")
    h = registro([(1, "02RETORNO01"), (12, "COBRANCA".ljust(15)), (27, AGENCIA + "00" + CONTA + dac_conta()),
                  (47, coluna(header, 47, 76)), (77, "341"), (80, "BANCO ITAU SA".ljust(15)), (95, ddmmaa),
                  (101, "01600BPI"), (109, "00001"), (114, ddmmaa), (395, "000001")])
    d = registro([(1, "1"), (2, coluna(detalhe, 2, 17)), (18, AGENCIA + "00" + CONTA + dac_conta()),
                  (38, coluna(detalhe, 38, 62)), (63, nosso8), (83, CARTEIRA + nosso8 + dac_nosso_numero(nosso8)),
                  (108, "I"), (109, "06"), (111, ddmmaa), (117, NUMERO_TITULO.ljust(10)), (127, nosso8),
                  (147, vencimento.strftime("%d%m%y")), (153, "%013d" % centavos), (166, "341"),
                  (169, AGENCIA), (174, "01"), (176, "0" * 13), (215, "0" * 13), (228, "0" * 13),
                  (241, "0" * 13), (254, "%013d" % centavos), (267, "0" * 13), (280, "0" * 13), (296, ddmmaa),
                  (312, "0" * 13), (325, CLIENTE.ljust(30)), (393, "AA"), (395, "000002")])
    t = registro([(1, "9201341"), (18, "00000001"), (26, "%014d" % centavos), (40, "00000001"),
                  (395, "000003")])
    return [h, d, t]


# ---- the road ----------------------------------------------------------------------------------------
def mensagem(robo, antes, prazo=60):
    """The message a step answers with: its text, then OK pressed."""
    m = robo.espera_janela_nova(antes, prazo=prazo)
    if robo.papel(m) not in ("alert", "dialog"):
        raise r.Falha("esperava uma mensagem, abriu %s %r" % (robo.papel(m), robo.nome_de(m)))
    texto = " ".join(robo.nome_de(o) for o in robo.todos(m, "label"))
    return m, texto


def fecha_mensagem(robo, m):
    robo.clica("OK", "push button", m)
    robo.espera_sumir(m)


def espera_mensagem_com(robo, antes, padrao, o_que, prazo=60):
    m, texto = mensagem(robo, antes, prazo)
    if not re.search(padrao, texto, re.S):
        raise r.Falha("%s respondeu: %s" % (o_que, robo.arvore(m).replace("\n", " ")))
    # The step's screenshot shows the answer it claims, before it is closed.
    robo.foto_do_passo()
    fecha_mensagem(robo, m)
    return texto


def marca(robo, nome, janela, ligado=True):
    """The check box captioned so, pressed until it shows checked (or unchecked)."""
    caixa = robo.espera(nome, "check box", janela, habilitado=True)
    if robo.estado(caixa, robo.a.STATE_CHECKED) != ligado:
        robo.clica(caixa)
    fim = time.monotonic() + 10
    while robo.estado(caixa, robo.a.STATE_CHECKED) != ligado:
        if time.monotonic() > fim:
            raise r.Falha("%r não ficou %s" % (nome, "marcado" if ligado else "desmarcado"))
        time.sleep(0.1)


def digita_data(robo, nome, data, janela):
    """A date typed into its editor as a user types it, day, month and year with the separators."""
    editor = None
    fim = time.monotonic() + 30
    while editor is None:
        achados = robo.todos(janela, filtro=lambda o: robo.nome_de(o) == nome and
                             robo.papel(o) in ("spin button", "date editor", "text") and robo.habilitado(o))
        editor = achados[0] if achados else None
        if editor is None and time.monotonic() > fim:
            raise r.Falha("não apareceu na tela: o campo de data %r" % nome)
        time.sleep(0.2)
    robo.foca(editor)
    robo.tecla("Home")
    robo.escreve(data.strftime("%d/%m/%Y"))
    robo.tecla("Tab")
    fim = time.monotonic() + 10
    while data.strftime("%d/%m/%Y") not in robo.texto(editor):
        if time.monotonic() > fim:
            raise r.Falha("%s mostra %r, não %s" % (nome, robo.texto(editor), data.strftime("%d/%m/%Y")))
        time.sleep(0.1)


def conta_itau(robo, principal):
    """Cadastro › Contas: a bank account at Itaú that issues slips, its agreement on the slip pages."""
    with robo.passo("Cadastro › Contas"):
        contas = p.abre(robo, principal, "Cadastro", "Contas")
        if robo.nome_de(contas) != "Cadastro Contas":
            raise r.Falha("Contas abriu %r" % robo.nome_de(contas))
        robo.espera("Salvar", "push button", contas)
    with robo.passo("a conta bancária digitada"):
        robo.preenche("Descrição", "ITAU COBRANCA", "text", contas)
        marca(robo, "Conta Bancária", contas)
        robo.preenche("Banco", "341", "text", contas)
        robo.tecla("Return")
        p.espera_texto(robo, "BANCO ITAÚ SA", contas)
        robo.preenche("Nº Conta", CONTA, "text", contas)
        robo.preenche("Dígito da Conta", dac_conta(), "text", contas)
        robo.preenche("Nº Agência", AGENCIA, "text", contas)
        marca(robo, "Gera Boleto", contas)
    with robo.passo("o convênio: carteira, nosso número e CNAB"):
        robo.clica("Inf. Cedente", "page tab", contas)
        robo.preenche("Carteira", CARTEIRA, "text", contas)
        # Itaú knows its beneficiary by the account and its digit.
        robo.preenche("Nº Cedente", CONTA + dac_conta(), "text", contas)
        robo.preenche("Nosso Número", str(ULTIMO_NOSSO_NUMERO), "text", contas)
        # The list is read by its caption (a list's own name is what it shows).
        robo.escolhe("CNAB", "400", contas)
    with robo.passo("as instruções do título"):
        robo.clica("Inf. Título", "page tab", contas)
        robo.escolhe("Espécie Título", re.compile(r".*DUPLICATA MERCANTIL.*", re.I), contas)
    with robo.passo("a conta salva"):
        p.salva(robo, contas, "Contas")
        robo.espera("ITAU COBRANCA", "table cell", contas, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(contas)


def titulo_a_receber(robo, principal, vencimento):
    """Financeiro › Títulos a Receber › Inserir: the customer's title, typed by hand."""
    with robo.passo("Financeiro › Títulos a Receber › Inserir"):
        titulos = p.abre(robo, principal, "Financeiro", "Títulos a Receber")
        robo.espera("Salvar", "push button", titulos)
    with robo.passo("o título digitado"):
        p.codigo_ao_lado(robo, "Cliente", "1", CLIENTE, titulos)
        robo.preenche("Nº do Título", NUMERO_TITULO, "text", titulos)
        robo.preenche("Descrição", "VENDA A PRAZO", "text", titulos)
        digita_data(robo, "Vencimento", vencimento, titulos)
        robo.preenche("Valor", VALOR, "text", titulos)
        robo.tecla("Tab")
    with robo.passo("o título salvo"):
        p.salva(robo, titulos, "Títulos a Receber")
        robo.espera(NUMERO_TITULO, "table cell", titulos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(titulos)


def menu_boleto(robo, janela, descidas):
    """The slip window's "Boleto" menu, its item reached from the keyboard as the menus of the
    order and the product are (the section captions are skipped)."""
    robo.clica("Boleto", "push button", janela)
    time.sleep(0.5)
    robo.tecla(*(["Down"] * descidas), "Return")


def boletos(robo, principal):
    with robo.passo("Financeiro › Boletos"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Boletos", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Emissão de boleto":
            raise r.Falha("Boletos abriu %r" % robo.nome_de(janela))
    return janela


def converte(robo, janela):
    """Importar Títulos: the open title without a slip, marked and converted on the Itaú account."""
    with robo.passo("Importar Títulos"):
        robo.clica("Importar Títulos", "push button", janela)
        marca(robo, "Filtra por Vencimento", janela, ligado=False)
        robo.clica("Buscar", "push button", janela)
        celula = robo.espera(NUMERO_TITULO, "table cell", janela, prazo=30)
        robo.clica(celula)
        robo.tecla("space")
        robo.espera("Selecionado: R$ " + VALOR, "label", janela, prazo=20)
    with robo.passo("Converter pede a conta"):
        antes = robo.janelas()
        robo.clica("Converter", "push button", janela)
        selecao = robo.espera_janela_nova(antes, prazo=30)
        if robo.nome_de(selecao) != "Selecione a Conta":
            raise r.Falha("Converter abriu %s: %s" % (robo.nome_de(selecao), robo.arvore(selecao).replace("\n", " ")))
        robo.espera("ITAU COBRANCA", "combo box", selecao)
    with robo.passo("o boleto gerado"):
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", selecao)
        robo.espera_sumir(selecao)
        # The title has its slip now: it leaves the list of titles without one.
        fim = time.monotonic() + 30
        while robo.acha(NUMERO_TITULO, "table cell", janela) is not None:
            m = p.mensagens(robo, antes)
            if m:
                raise r.Falha("Converter respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > fim:
                raise r.Falha("o título não saiu da lista depois de Converter")
            time.sleep(0.3)
        robo.clica("Cancelar", "push button", janela)


def boleto_marcado(robo, janela, nosso8):
    """The slip in the list, chosen and marked with the space bar (an operation that does not search
    again keeps the marks it acted on)."""
    celula = robo.espera(re.compile(r".*%s.*" % nosso8), "table cell", janela, prazo=30)
    if robo.acha("Selecionado: R$ " + VALOR, "label", janela) is not None:
        return
    robo.clica(celula)
    robo.tecla("space")
    robo.espera("Selecionado: R$ " + VALOR, "label", janela, prazo=20)


def salva_pdf(robo, janela, nosso8):
    with robo.passo("o boleto na lista"):
        boleto_marcado(robo, janela, nosso8)
    with robo.passo("Boleto › Salvar PDF: o layout"):
        antes = robo.janelas()
        menu_boleto(robo, janela, 4)
        layout = robo.espera_janela_nova(antes, prazo=30)
        robo.espera("Selecione o Layout de Impressão:", "label", layout)
        robo.clica("OK", "push button", layout)
        robo.espera_sumir(layout)
    with robo.passo("a pasta do PDF"):
        pasta = robo.espera("Selecione a pasta", "dialog", prazo=30)
        antes = robo.janelas()
        robo.clica("Selecionar", "push button", pasta)
        texto = espera_mensagem_com(robo, antes, r"salvo\(s\) em PDF", "Salvar PDF")
        m = re.search(r"na pasta:\s*(\S.*?)\s*$", texto, re.S)
        if not m:
            raise r.Falha("a mensagem do PDF não diz a pasta: %r" % texto)
    pasta = m.group(1).strip()
    # One file a payer, named after them, as the message says.
    achados = [n for n in os.listdir(pasta) if os.path.splitext(n)[0] == CLIENTE and n.lower().endswith(".pdf")]
    if len(achados) != 1:
        raise r.Falha("a pasta %s não tem um PDF de %s: tem %r" % (pasta, CLIENTE, os.listdir(pasta)))
    return os.path.join(pasta, achados[0])


def confere_pdf(robo, arquivo, vencimento, nosso8):
    with robo.passo("o PDF lido de volta"):
        texto = subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True, text=True).stdout
        with open(os.path.join(robo.pasta, "boleto.txt"), "w") as f:
            f.write(texto)
        esperada = linha_digitavel(codigo_barras(vencimento, VALOR_CENTAVOS, nosso8))
        if esperada not in texto:
            linhas = re.findall(r"\d{5}\.\d{5} \d{5}\.\d{6} \d{5}\.\d{6} \d \d{14}", texto)
            raise r.Falha("o PDF não traz a linha digitável %s; traz %r" % (esperada, linhas))
        for esperado in (VALOR, vencimento.strftime("%d/%m/%Y"), CLIENTE):
            if esperado not in texto:
                raise r.Falha("o PDF não traz %r" % esperado)
        # "Data do Documento" and "Data do Processamento" head one line of the slip: the values below them
        # are both the company's day.
        hoje = hoje_da_empresa().strftime("%d/%m/%Y")
        linhas = texto.splitlines()
        for i, linha in enumerate(linhas[:-1]):
            if "Data do Documento" in linha and "Data do Processamento" in linha:
                datas = re.findall(r"\d{2}/\d{2}/\d{4}", linhas[i + 1])
                if datas[:1] + datas[-1:] != [hoje, hoje]:
                    raise r.Falha("as datas do documento e do processamento são %r, não o dia da empresa %s"
                                  % (datas, hoje))
                break
        else:
            raise r.Falha("o PDF não traz as datas do documento e do processamento")
        # The agency as typed in the account, its leading zeros kept, before the account.
        if not re.search(re.escape(AGENCIA) + r"\s*/\s*" + CONTA, texto):
            raise r.Falha("o PDF não traz a agência %s como digitada: %r" % (AGENCIA, re.findall(r"\d+/\d+-\d", texto)))
        # An address left empty prints none of its separators.
        if re.search(r"^\s*,|, ,", texto, re.M):
            raise r.Falha("o endereço do beneficiário traz separadores vazios: %r"
                          % [l for l in linhas if re.search(r"^\s*,|, ,", l)])
        print("linha digitável: " + esperada, flush=True)
        robo.mostra_conferido(arquivo, ["linha digitável " + esperada, "valor " + VALOR,
                                        "vencimento " + vencimento.strftime("%d/%m/%Y"), "sacado " + CLIENTE])


def gera_remessa(robo, janela, nosso8, vencimento):
    with robo.passo("o boleto marcado para a remessa"):
        boleto_marcado(robo, janela, nosso8)
    with robo.passo("Boleto › Gerar Remessa"):
        antes = robo.janelas()
        menu_boleto(robo, janela, 1)
        texto = espera_mensagem_com(robo, antes, r"Remessa nº \d+ gravada", "Gerar Remessa")
        m = re.search(r"no arquivo:\s*(\S.*?)\s*$", texto, re.S)
        if not m:
            raise r.Falha("a mensagem da remessa não diz o arquivo: %r" % texto)
    arquivo = m.group(1).strip()
    with robo.passo("a remessa lida de volta"):
        with open(arquivo, encoding="latin-1") as f:
            linhas = [l.rstrip("\r\n") for l in f if l.strip()]
        for l in linhas:
            if len(l) != 400:
                raise r.Falha("a remessa tem um registro de %d colunas: %r" % (len(l), l[:40]))
        header, detalhes = linhas[0], [l for l in linhas if l.startswith("1")]
        # Itaú's CNAB 400 remittance: header columns 77-79 the bank's number; the detail's 63-70 the
        # nosso número, 84-86 the wallet, 121-126 the due date and 127-139 the amount in cents.
        esperado = {"o banco no header (77-79)": (coluna(header, 77, 79), "341"),
                    "o tipo do header (1-9)": (coluna(header, 1, 9), "01REMESSA"),
                    "os detalhes": (str(len(detalhes)), "1")}
        if detalhes:
            d = detalhes[0]
            esperado.update({"o nosso número (63-70)": (coluna(d, 63, 70), nosso8),
                             "a carteira (84-86)": (coluna(d, 84, 86), CARTEIRA),
                             "o vencimento (121-126)": (coluna(d, 121, 126), vencimento.strftime("%d%m%y")),
                             "o valor (127-139)": (coluna(d, 127, 139), "%013d" % VALOR_CENTAVOS)})
        erros = ["%s: %r, não %r" % (o_que, lido, certo) for o_que, (lido, certo) in esperado.items() if lido != certo]
        if erros:
            raise r.Falha("a remessa %s: %s" % (arquivo, "; ".join(erros)))
        robo.mostra_conferido(arquivo, ["%d registros de 400 colunas" % len(linhas)] +
                              ["%s: %s" % (o_que, certo) for o_que, (_, certo) in esperado.items()])
    return linhas


def processa_retorno(robo, janela, arquivo):
    with robo.passo("Boleto › Processar Retorno: a conta"):
        antes = robo.janelas()
        menu_boleto(robo, janela, 2)
        selecao = robo.espera_janela_nova(antes, prazo=30)
        if robo.nome_de(selecao) != "Selecione a Conta":
            raise r.Falha("Processar Retorno abriu %s: %s" % (robo.nome_de(selecao),
                                                             robo.arvore(selecao).replace("\n", " ")))
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", selecao)
        robo.espera_sumir(selecao)
    with robo.passo("o arquivo de retorno escolhido"):
        dialogo = robo.espera_janela_nova(antes, prazo=30)
        if robo.papel(dialogo) == "alert":
            raise r.Falha("Processar Retorno respondeu: %s" % robo.arvore(dialogo).replace("\n", " "))
        nome = robo.todos(dialogo, "text", lambda o: robo.habilitado(o) and robo.estado(o, robo.a.STATE_EDITABLE))
        if not nome:
            raise r.Falha("a janela do arquivo não tem onde digitar o nome: %s" % robo.arvore(dialogo))
        robo.foca(nome[-1])
        robo.tecla("ctrl+a", "BackSpace")
        robo.escreve(arquivo)
        antes = robo.janelas()
        robo.tecla("Return")
        robo.espera_sumir(dialogo)
    with robo.passo("o retorno pede confirmação"):
        # The file's count of titles, asked before anything is read into them: the user agrees.
        pergunta, texto = mensagem(robo, antes)
        if not re.search(r"possui 1 título\(s\) a serem processados", texto):
            raise r.Falha("o retorno perguntou: %s" % robo.arvore(pergunta).replace("\n", " "))
        antes = robo.janelas()
        robo.clica("Sim", "push button", pergunta)
        robo.espera_sumir(pergunta)
    with robo.passo("o centro de custo do retorno"):
        centro = robo.espera_janela_nova(antes, prazo=60)
        if robo.papel(centro) == "alert":
            raise r.Falha("o retorno respondeu: %s" % robo.arvore(centro).replace("\n", " "))
        # The picker opens empty; Pesquisar with nothing typed lists the active cost centres.
        robo.clica("Pesquisar", "push button", centro)
        robo.clica(robo.espera("COBRANCA", "table cell", centro, prazo=30))
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", centro)
        robo.espera_sumir(centro)
    with robo.passo("o plano de contas do retorno"):
        plano = robo.espera_janela_nova(antes, prazo=60)
        if robo.papel(plano) == "alert":
            raise r.Falha("o retorno respondeu: %s" % robo.arvore(plano).replace("\n", " "))
        for ramo in (re.compile(r"1 - RECEBIMENTOS"), re.compile(r"1\.01 - RECEITAS OPERACIONAIS")):
            robo.clica(robo.espera(ramo, None, plano, prazo=30))
            robo.tecla("Right")
        robo.clica(robo.espera(re.compile(r"1\.01\.\d+ - .*BOLETO.*|1\.01\.002 - .*"), None, plano, prazo=30))
        antes = robo.janelas()
        robo.clica("Selecionar", "push button", plano)
        robo.espera_sumir(plano)
    with robo.passo("o retorno processado"):
        texto = espera_mensagem_com(robo, antes, r".", "o retorno", prazo=60)
        print("retorno: " + texto, flush=True)
        return texto


def retornos_consultados(robo, janela):
    """Consultar Retornos: the day's file, its one title processed and the amount the bank received."""
    with robo.passo("Consultar Retornos"):
        robo.clica("Consultar Retornos", "push button", janela)
        robo.clica("Pesquisar", "push button", janela)
        robo.espera(re.compile(r".*retorno-itau\.ret"), "table cell", janela, prazo=30)
        celulas = [robo.nome_de(c) for c in robo.todos(janela, "table cell")]
        if celulas.count("R$ " + VALOR) < 2:
            raise r.Falha("a lista de retornos não mostra o valor dos títulos e o recebido, %s: %r" % (VALOR, celulas))
        robo.foto("a lista de retornos")
        robo.clica("Cancelar", "push button", janela)
        # Back on the slips still open: the settled slip has left them.
        robo.espera("Exibindo 0 de 0 boletos", "label", janela, prazo=30)


def titulo_recebido(robo, principal):
    with robo.passo("Títulos a Receber: o título recebido"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Títulos a Receber", "push button", principal)
        titulos = robo.espera_janela_nova(antes)
        # The open titles: the one the bank settled has left them.
        robo.espera("Exibindo 0 de 0 títulos", "label", titulos, prazo=30)
        # The filters may lie folded under their button (where the screen leaves them no room). The
        # situation's list, beside "Filtra por Situação", is read by what it shows: the open titles.
        if robo.acha("Filtra por Situação", "check box", titulos) is None:
            robo.clica("Filtros", "push button", titulos)
        robo.escolhe("Em Aberto", "Recebidos", titulos)
        robo.clica("Filtrar", "push button", titulos)
        robo.espera(NUMERO_TITULO, "table cell", titulos, prazo=30)
        robo.espera(re.compile(r"(R\$ )?" + re.escape(VALOR)), "table cell", titulos)
    robo.tecla("Escape")
    robo.espera_sumir(titulos)


def caminho(robo):
    hoje = hoje_da_empresa()
    vencimento = hoje + datetime.timedelta(days=30)
    nosso8 = "%08d" % (ULTIMO_NOSSO_NUMERO + 1)
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.cliente(robo, principal)
    p.cadastro_simples(robo, principal, "Centro de Custo", "COBRANCA", "Cadastro de Centro de Custo")
    conta_itau(robo, principal)
    titulo_a_receber(robo, principal, vencimento)
    janela = boletos(robo, principal)
    converte(robo, janela)
    pdf = salva_pdf(robo, janela, nosso8)
    confere_pdf(robo, pdf, vencimento, nosso8)
    remessa = gera_remessa(robo, janela, nosso8, vencimento)
    retorno = os.path.join(robo.inst.raiz, "retorno-itau.ret")
    with open(retorno, "w", encoding="latin-1", newline="\r\n") as f:
        f.write("\n".join(retorno_itau(remessa, nosso8, vencimento, VALOR_CENTAVOS, hoje)) + "\n")
    processa_retorno(robo, janela, retorno)
    retornos_consultados(robo, janela)
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    titulo_recebido(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)

"""The Pix road, from the login on an empty install, through the windows only: the customer; the account
that receives Pix, with its key; the cost centre; the company's Pix provider settings (Utilitários ›
Configurações por Módulo, page "Tovanel Bank"); a receivable title typed by hand; its receipt charged
with the provider's QR code ("Receber Com Tovanel"); the QR code read off the screen as the payer's
phone reads it, checked against the Pix BR Code's layout and paid from it; the receipt saved, and the
receiving account's movement showing the amount, and the account's bank statement (OFX) reconciled
with it in Financeiro › Consolidação › Bancária. Then a second title charged with a Pix bill of the
maker's service ("Gerar Cobrança e Salvar PDF"): its PDF's QR code read, checked and paid, the
bill read paid in Financeiro › Pix Cobrança once refreshed, and its title received once (no longer
among the open titles); a second charge of the title while the first awaits payment is refused.

The provider's stand-in runs here waiting for its payer (QUORVANE_TOVANEL_PAGADOR=1 for scripts/run):
the charge stays pending until the robot pays the payload it read from the screen.

The expected values come from the published rules: the Pix BR Code of the Banco Central's manual
(EMV QR Code Merchant-Presented Mode: ID, two-digit length, value; payload format "01"; the Pix GUI
"br.gov.bcb.pix" in the merchant account information 26; category 52, currency 53 "986" (real), amount
54, country 58 "BR", name 59 of up to 25 characters, city 60 of up to 15, the additional data 62, and
the CRC16 of ID 63, CCITT with polynomial 0x1021 and start 0xFFFF, over the whole payload up to and
including "6304", in four upper-case hexadecimal digits).
"""
import datetime
import os
import re
import shutil
import subprocess
import time
import urllib.request

import boleto as b
import principal as p
import robo as r

CLIENTE = "CLIENTE ROBO LTDA"
NUMERO_TITULO = "PIX-1"
VALOR = "1.234,50"
# The amount in the BR Code: at most 13 characters, a dot before the cents.
VALOR_BR_CODE = "1234.50"
CONTA_PIX = "TOVANEL PIX"
# The receiving account's Pix key: the company's CNPJ, a key kind the Pix rules allow.
CHAVE_PIX = "11222333000181"


# ---- the published rule --------------------------------------------------------------------------
def crc16_ccitt(texto):
    """CRC16-CCITT (polynomial 0x1021, start 0xFFFF, no reflection, no final xor) of the bytes."""
    crc = 0xFFFF
    for byte in texto.encode("utf-8"):
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return crc


def campos_emv(texto):
    """The payload's data objects in order: ID (2 digits), length (2 digits), value."""
    campos = []
    i = 0
    while i < len(texto):
        if i + 4 > len(texto) or not texto[i:i + 4].isdigit():
            raise r.Falha("o BR Code não segue o leiaute EMV na posição %d: %r" % (i, texto))
        ident, tamanho = texto[i:i + 2], int(texto[i + 2:i + 4])
        valor = texto[i + 4:i + 4 + tamanho]
        if len(valor) != tamanho:
            raise r.Falha("o campo %s do BR Code diz %d caracteres e tem %d" % (ident, tamanho, len(valor)))
        campos.append((ident, valor))
        i += 4 + tamanho
    return campos


# The static BR Code the Banco Central's manual gives as its example, with the CRC16 it prints.
EXEMPLO_DO_MANUAL = ("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
                     "5204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***6304", 0x1D3D)


def confere_br_code(codigo, valor):
    """The BR Code checked by the Banco Central's layout: the objects it must carry, in their order and
    sizes, the amount charged and its CRC16."""
    if crc16_ccitt(EXEMPLO_DO_MANUAL[0]) != EXEMPLO_DO_MANUAL[1]:
        raise r.Falha("o CRC16 deste caminho não dá o do exemplo do manual do Pix")
    campos = campos_emv(codigo)
    ids = [c[0] for c in campos]
    d = dict(campos)
    if ids[0] != "00" or d["00"] != "01":
        raise r.Falha("o BR Code não começa pelo indicador de formato 01: %r" % codigo)
    if ids[-1] != "63" or len(d["63"]) != 4:
        raise r.Falha("o BR Code não termina pelo CRC (ID 63, 4 caracteres): %r" % codigo)
    esperado = "%04X" % crc16_ccitt(codigo[:-4])
    if d["63"] != esperado:
        raise r.Falha("o CRC16 do BR Code é %s; pela regra, %s" % (d["63"], esperado))
    for ident in ("26", "52", "53", "54", "58", "59", "60", "62"):
        if ident not in d:
            raise r.Falha("o BR Code não traz o campo %s: %r" % (ident, codigo))
    conta = dict(campos_emv(d["26"]))
    if conta.get("00", "").lower() != "br.gov.bcb.pix" or not ("01" in conta or "25" in conta):
        raise r.Falha("o campo 26 não é de um Pix (GUI br.gov.bcb.pix e chave ou URL): %r" % d["26"])
    if d["53"] != "986" or d["58"] != "BR":
        raise r.Falha("moeda %r e país %r: esperava 986 e BR" % (d["53"], d["58"]))
    if d["54"] != valor:
        raise r.Falha("o BR Code cobra %r, não %r" % (d["54"], valor))
    if not 1 <= len(d["59"]) <= 25 or not 1 <= len(d["60"]) <= 15:
        raise r.Falha("nome %r ou cidade %r fora do tamanho do leiaute" % (d["59"], d["60"]))
    if "05" not in dict(campos_emv(d["62"])):
        raise r.Falha("o campo 62 não traz o identificador da transação (05): %r" % d["62"])


# ---- the road ------------------------------------------------------------------------------------------
def conta_pix(robo, principal):
    """Cadastro › Contas: the bank account the provider credits, with its Pix key."""
    with robo.passo("Cadastro › Contas"):
        contas = p.abre(robo, principal, "Cadastro", "Contas")
        robo.espera("Salvar", "push button", contas)
    with robo.passo("a conta do Pix digitada"):
        robo.preenche("Descrição", CONTA_PIX, "text", contas)
        b.marca(robo, "Conta Bancária", contas)
        # A bank account is saved with its bank, number and agency: road 2's account at Itaú.
        robo.preenche("Banco", "341", "text", contas)
        robo.tecla("Return")
        p.espera_texto(robo, "BANCO ITAÚ SA", contas)
        robo.preenche("Nº Conta", b.CONTA, "text", contas)
        robo.preenche("Dígito da Conta", b.dac_conta(), "text", contas)
        robo.preenche("Nº Agência", b.AGENCIA, "text", contas)
        robo.preenche("Chave Pix", CHAVE_PIX, "text", contas)
    with robo.passo("a conta do Pix salva"):
        p.salva(robo, contas, "Contas")
        robo.espera(CONTA_PIX, "table cell", contas, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(contas)


def configuracao_pix(robo, principal):
    """Configurações por Módulo, page "Tovanel Bank": the integration on, the account id at the
    provider, the receiving account, where receipts and fees are posted."""
    with robo.passo("Utilitários › Configurações por Módulo: Tovanel Bank"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Configurações por Módulo", "push button", principal)
        cfg = robo.espera_janela_nova(antes)
        p.altera(robo, cfg)
        robo.aba("Tovanel Bank", cfg)
        b.marca(robo, "Pix integrado", cfg)
    with robo.passo("a conta do provedor e a conta que recebe"):
        robo.preenche("Id da conta PIX", "CONTA-ROBO", "text", cfg)
        robo.escolhe("Conta PIX", re.compile(r".*%s.*" % CONTA_PIX), cfg)
    with robo.passo("os planos de contas do Pix"):
        p.escolhe_plano(robo, cfg, "Plano de Contas", p.RAMOS_RECEITAS, p.VENDAS_EM_DINHEIRO, "VENDAS EM DINHEIRO")
        p.escolhe_plano(robo, cfg, "Plano de Contas Taxas",
                      (re.compile(r"2 - PAGAMENTOS"), re.compile(r"2\.02 - DESPESAS SOBRE VENDAS")),
                      re.compile(r"2\.02\.001 - COMISSÕES"), "COMISSÕES")
    with robo.passo("os centros de custo do Pix"):
        # The cost centre saved above is the company's first: code 1.
        p.codigo_ao_lado(robo, "Centro Custo", "1", "VENDAS", cfg)
        p.codigo_ao_lado(robo, "Centro Custo Taxas", "1", "VENDAS", cfg)
    with robo.passo("a configuração do Pix salva"):
        p.salva_configuracao(robo, cfg)
    robo.tecla("Escape")
    robo.espera_sumir(cfg)


def titulo(robo, principal, vencimento, numero=NUMERO_TITULO, valor=VALOR):
    with robo.passo("Financeiro › Títulos a Receber › Inserir"):
        titulos = p.abre(robo, principal, "Financeiro", "Títulos a Receber")
        robo.espera("Salvar", "push button", titulos)
    with robo.passo("o título %s digitado" % numero):
        p.codigo_ao_lado(robo, "Cliente", "1", CLIENTE, titulos)
        robo.preenche("Nº do Título", numero, "text", titulos)
        robo.preenche("Descrição", "VENDA NO PIX", "text", titulos)
        b.digita_data(robo, "Vencimento", vencimento, titulos)
        robo.preenche("Valor", valor, "text", titulos)
        robo.tecla("Tab")
    with robo.passo("o título %s salvo" % numero):
        p.salva(robo, titulos, "Títulos a Receber")
        robo.espera(numero, "table cell", titulos, prazo=30)
    return titulos


def le_qr_da_tela(robo):
    """The QR code on the screen, read from a screenshot as the payer's phone reads it."""
    foto = robo.foto("o QR code na tela")
    saida = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", foto],
                           capture_output=True, text=True)
    codigos = [l for l in saida.stdout.splitlines() if l.strip()]
    if len(codigos) != 1:
        raise r.Falha("a tela não mostra um QR code legível (zbarimg leu %r)" % codigos)
    return codigos[0]


def paga(robo, codigo):
    """The payer pays the code they read, at the provider's stand-in (its payer's bank)."""
    url = "http://127.0.0.1:%d/pagador/pix" % (robo.inst.porta + 1)
    pedido = urllib.request.Request(url, data=codigo.encode("utf-8"), method="POST")
    with urllib.request.urlopen(pedido, timeout=30) as resposta:
        if resposta.status != 200:
            raise r.Falha("o pagador não conseguiu pagar o QR code: HTTP %d" % resposta.status)


def recebe_com_pix(robo, titulos):
    with robo.passo("o título a receber"):
        robo.clica("Marcar Todos", "push button", titulos)
        robo.espera("Itens Selecionados 1", "label", titulos, prazo=20)
        robo.clica("Receber", "push button", titulos)
        robo.espera("Recebimento de Título", "panel", titulos, prazo=30)
    with robo.passo("Receber Com Tovanel"):
        antes = robo.janelas()
        robo.clica("Receber Com Tovanel", "push button", titulos)
        fim = time.monotonic() + 60
        qr = None
        while qr is None:
            qr = robo.acha("Pix QrCode", "dialog")
            m = [j for j in p.mensagens(robo, antes) if robo.nome_de(j) != "Pix QrCode"]
            if qr is None and m:
                raise r.Falha("Receber Com Tovanel respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if qr is None and time.monotonic() > fim:
                raise r.Falha("o QR code do Pix não abriu")
            time.sleep(0.3)
        robo.espera("Escaneie o QR-Code abaixo para realizar o pagamento", "label", qr)
        robo.espera("Aguardando pagamento, para copiar (Ctrl+C).", "label", qr, prazo=20)
    with robo.passo("o BR Code lido da tela"):
        codigo = le_qr_da_tela(robo)
        with open(os.path.join(robo.pasta, "br-code.txt"), "w") as f:
            f.write(codigo + "\n")
        confere_br_code(codigo, VALOR_BR_CODE)
    with robo.passo("o pagador paga"):
        paga(robo, codigo)
        # The window asks the provider once a second: it closes itself once the payment is in.
        robo.espera_sumir(qr, prazo=60)
        p.le_texto(robo, "Pix", VALOR, titulos)
        robo.espera(re.compile(r".*Total Restante R\$ 0,00.*", re.S), "label", titulos, prazo=20)
    with robo.passo("o recebimento salvo"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", titulos)
        resposta = robo.espera_janela_nova(antes, prazo=30)
        if robo.acha("Recebimento do título gravado com sucesso!", "label", resposta) is None:
            raise r.Falha("Salvar respondeu: %s" % robo.arvore(resposta).replace("\n", " "))
        robo.clica("OK", "push button", resposta)
        robo.espera_sumir(resposta)
        robo.espera("Exibindo 0 de 0 títulos", "label", titulos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(titulos)


# The second title, charged with a Pix bill of the maker's service ("Gerar Cobrança").
NUMERO_COBRANCA = "PIX-2"
VALOR_COBRANCA = "200,00"
VALOR_COBRANCA_BR_CODE = "200.00"


def mostra_arquivo(robo, imagem, rotulo):
    """The picture of a file the step checks, kept among the road's screenshots in its order."""
    robo.n += 1
    destino = os.path.join(robo.pasta, "%02d-%s.png" % (robo.n, r._slug(rotulo)))
    shutil.copy(imagem, destino)
    return destino


def cobranca_pix(robo, principal, vencimento):
    """Títulos a Receber › Boleto e Pix › "Gerar Cobrança e Salvar PDF" over a new title: the maker's
    service charges it at the provider and the bill's PDF carries the QR code; the payer pays what the
    PDF shows, and the Pix Cobrança window, refreshed, lists the bill paid."""
    titulos = titulo(robo, principal, vencimento, NUMERO_COBRANCA, VALOR_COBRANCA)
    with robo.passo("o título marcado para a cobrança Pix"):
        robo.clica("Marcar Todos", "push button", titulos)
        robo.espera("Itens Selecionados 1", "label", titulos, prazo=20)
    with robo.passo("Boleto e Pix › Gerar Cobrança e Salvar PDF"):
        antes = robo.janelas()
        robo.menu("Boleto e Pix", "Gerar Cobrança e Salvar PDF", titulos)
        escolha = robo.espera("Selecione a pasta", "dialog", prazo=60)
        robo.clica("Selecionar", "push button", escolha)
        lido = p.responde(robo, antes, r"(?s)Pix Cobrança gerada para 1 título e salva em PDF na pasta:\s*(\S+)\s*\."
                          r".*Financeiro › Pix Cobrança", "OK", prazo=60)
        # The tree reads the message's line breaks as "\\n": the folder is the path after them.
        pasta = re.search(r"na pasta:.*?(/[^\s'\\]+?)/?\.", lido).group(1)
    with robo.passo("o QR code lido do PDF da cobrança"):
        arquivos = [f for f in os.listdir(pasta) if f.endswith(".pdf") and CLIENTE.replace(" ", "") in f.replace(" ", "")]
        if len(arquivos) != 1:
            raise r.Falha("a pasta %s não tem o PDF da cobrança de %s: %r" % (pasta, CLIENTE, os.listdir(pasta)))
        base = os.path.join(robo.pasta, "cobranca")
        subprocess.run(["pdftoppm", "-png", "-r", "100", "-singlefile", os.path.join(pasta, arquivos[0]), base],
                       check=True, capture_output=True)
        saida = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", base + ".png"],
                               capture_output=True, text=True)
        codigos = [l for l in saida.stdout.splitlines() if l.strip()]
        if len(codigos) != 1:
            raise r.Falha("o PDF da cobrança não traz um QR code legível (zbarimg leu %r)" % codigos)
        confere_br_code(codigos[0], VALOR_COBRANCA_BR_CODE)
    mostra_arquivo(robo, base + ".png", "o PDF da cobrança com o QR code")
    with robo.passo("uma segunda cobrança do título que aguarda pagamento, recusada"):
        robo.clica("Marcar Todos", "push button", titulos)
        robo.espera("Itens Selecionados 1", "label", titulos, prazo=20)
        antes = robo.janelas()
        robo.menu("Boleto e Pix", "Gerar Cobrança e Salvar PDF", titulos)
        p.responde(robo, antes, r"Nenhuma cobrança foi gerada: já há Pix Cobrança aguardando pagamento para o\(s\) "
                   r"título\(s\) %s" % re.escape(NUMERO_COBRANCA), "OK", prazo=60)
    with robo.passo("o pagador paga a cobrança"):
        paga(robo, codigos[0])
    robo.tecla("Escape")
    robo.espera_sumir(titulos)
    with robo.passo("Financeiro › Pix Cobrança"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pix Cobrança", "push button", principal)
        janela = robo.espera_janela_nova(antes, prazo=60)
        robo.espera(NUMERO_COBRANCA, "table cell", janela, prazo=30)
        robo.espera("Aguardando pagamento", "table cell", janela)
    with robo.passo("a cobrança atualizada: paga, e o título recebido"):
        robo.clica(robo.espera(NUMERO_COBRANCA, "table cell", janela))
        antes = robo.janelas()
        robo.clica("Atualizar", "push button", janela)
        p.responde(robo, antes, r"Pix Cobrança paga: o título %s foi recebido na conta do Pix" %
                   re.escape(NUMERO_COBRANCA), "OK", prazo=60)
        robo.escolhe("Status", "Pago", janela)
        robo.clica("Pesquisa", "push button", janela)
        robo.espera(NUMERO_COBRANCA, "table cell", janela, prazo=30)
        robo.espera("Pago", "table cell", janela)
        robo.espera(re.compile(r"(R\$ )?" + re.escape(VALOR_COBRANCA)), "table cell", janela)
    with robo.passo("a cobrança paga de novo na lista: nada recebido outra vez"):
        antes = robo.janelas()
        robo.clica("Pesquisa", "push button", janela)
        robo.espera(NUMERO_COBRANCA, "table cell", janela, prazo=30)
        if p.mensagens(robo, antes):
            raise r.Falha("a cobrança já recebida foi recebida outra vez")
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    with robo.passo("o título da cobrança paga já não está entre os abertos"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Títulos a Receber", "push button", principal)
        titulos = robo.espera_janela_nova(antes, prazo=60)
        robo.espera(re.compile(r"Exibindo \d+ de \d+ títulos"), "label", titulos, prazo=30)
        if robo.acha(NUMERO_COBRANCA, "table cell", titulos) is not None:
            raise r.Falha("o título %s da cobrança paga ainda está em aberto" % NUMERO_COBRANCA)
    robo.tecla("Escape")
    robo.espera_sumir(titulos)


def extrato_ofx(pasta, data, valor):
    """The receiving account's bank statement of the day as its bank hands it over, in the Open Financial
    Exchange's SGML form (OFX 1.0.2: the header's key:value lines, then the tags, a leaf's closing tag
    left out): the account by BANKID (the bank's clearing code) and ACCTID, one credit (TRNTYPE CREDIT,
    DTPOSTED yyyymmdd, TRNAMT with a dot, FITID the bank's id)."""
    caminho = os.path.join(pasta, "extrato.ofx")
    dia = data.strftime("%Y%m%d")
    with open(caminho, "w", newline="") as f:
        f.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS>"
                "<CURDEF>BRL<BANKACCTFROM><BANKID>0341<ACCTID>%s-%s<ACCTTYPE>CHECKING</BANKACCTFROM>"
                "<BANKTRANLIST><DTSTART>%s<DTEND>%s<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>%s<TRNAMT>%s"
                "<FITID>%s001<MEMO>PIX RECEBIDO CLIENTE ROBO</STMTTRN></BANKTRANLIST>"
                "<LEDGERBAL><BALAMT>%s<DTASOF>%s</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n"
                % (b.CONTA, b.dac_conta(), dia, dia, dia, valor, dia, valor, dia))
    return caminho


def conciliacao_ofx(robo, principal):
    """Financeiro › Consolidação › Bancária on the development install: the day's statement of the Pix
    account, uploaded to the maker's web API (its stand-in here), lists its credit with the receipt of
    R$ 1.234,50 as its movement; the line reconciled with it, and the reconciliation finished."""
    arquivo = extrato_ofx(robo.pasta, r.hoje(), "1234.50")
    with robo.passo("Financeiro › Consolidação › Bancária"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.menu("Consolidação", "Bancária", principal)
        janela = robo.espera_janela_nova(antes, prazo=60)
        robo.espera("Passo 1 de 3", "label", janela, prazo=30)
    with robo.passo("o extrato OFX carregado"):
        antes = robo.janelas()
        robo.clica("Carregar arquivo", "push button", janela)
        escolha = robo.espera("Abrir extrato bancário", "dialog", prazo=30)
        robo.preenche("Nome do arquivo:", arquivo, "text", escolha)
        robo.tecla("Return")
        robo.espera_sumir(escolha)
        p.ate_que(robo, antes, lambda: robo.acha("Total a Conciliar: R$ 1.234,50", "label", janela) is not None,
                  "o envio do extrato", "a consolidação não listou o crédito do extrato", prazo=60)
    with robo.passo("o crédito conciliado com o recebimento do Pix"):
        robo.clica("Conciliar com o movimento", "push button", janela)
        robo.espera("Desfazer a conciliação", "push button", janela, prazo=30)
        robo.espera("Total Marcado: R$ 1.234,50", "label", janela)
    with robo.passo("a consolidação concluída"):
        antes = robo.janelas()
        robo.clica("Finalizar", "push button", janela)
        p.ate_que(robo, antes, lambda: robo.acha(re.compile(r"Conclu[ií]da"), "label", janela) is not None,
                  "Finalizar", "a consolidação não chegou ao fim", prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.cliente(robo, principal)
    conta_pix(robo, principal)
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    configuracao_pix(robo, principal)
    titulos = titulo(robo, principal, r.hoje() + datetime.timedelta(days=30))
    recebe_com_pix(robo, titulos)
    # The receipt credited to the account the provider pays into.
    p.movimento_de_contas(robo, principal, re.compile(r"REC\. DO TÍT\. %s.*" % re.escape(NUMERO_TITULO)), VALOR,
                          CONTA_PIX, um_so=False)
    conciliacao_ofx(robo, principal)
    cobranca_pix(robo, principal, r.hoje() + datetime.timedelta(days=30))


if __name__ == "__main__":
    # The provider's stand-in waits for the payer this road plays.
    os.environ["QUORVANE_TOVANEL_PAGADOR"] = "1"
    r.principal(caminho)

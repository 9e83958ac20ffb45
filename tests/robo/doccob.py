"""The freight-billing road, from the login on an empty install, through the windows only: a carrier
issues a CT-e to the local authority, invoices its freight in two instalments, gathers it in a
DOCCOB record of its sender and recipient, and writes the record's EDI file.

Expected values come from the published layouts: the PROCEDA DOCCOB 3.0A records (170 columns, the
header 000, the group 350, the carrier 351, each billing document 352 with its CT-e 353 and notes
354, the total 355), the CT-e's key and the CT-e the authority authorised; the instalments split by
the system's invoicing rule (the value over the count, cut to cents, the last taking the rest).
"""
import datetime
import os
import re
import subprocess
import unicodedata

import cte as c
import principal as p
import robo as r

# The CT-e typed by the transport road: freight 1.000,00 and a toll of 50,00.
TOTAL_CTE = 1050.00
PARCELAS = 2
INTERVALO = 30


def faturado(robo, janela):
    """Opções CT-e › Faturamento › Faturar CT-e over the authorised CT-e: two instalments 30 days apart, saved as the
    recipient's receivable titles; the list then reads the CT-e invoiced."""
    with robo.passo("Opções CT-e › Faturamento › Faturar CT-e"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        robo.submenu("Opções CT-e", "Faturamento", "Faturar CT-e", janela)
        dialogo = robo.espera("Faturamento de CT-e", "dialog", prazo=30)
        robo.clica("Incluir Parcela(s)", "push button", dialogo)
        # Whom the titles bill, and the CT-e's service total, shown while the terms are typed.
        p.le_texto(robo, "Cliente", "DESTINO ROBO LTDA", dialogo)
        p.le_texto(robo, "Valor", "R$ 1.050,00", dialogo)
        robo.preenche("Quant Parcelas", str(PARCELAS), "spin button", dialogo)
        robo.preenche("Intervalo Parcelas", str(INTERVALO), "spin button", dialogo)
        robo.tecla("Tab")
    with robo.passo("as parcelas do frete"):
        robo.clica("Gravar", "push button", dialogo)
        # 1.050,00 in two: 525,00 each, the last taking what the cut left (nothing here).
        fim = r.hoje() + datetime.timedelta(days=INTERVALO)
        robo.espera(fim.strftime("%d/%m/%Y"), "table cell", dialogo, prazo=20)
        if len(robo.todos(dialogo, "table cell", lambda o: robo.nome_de(o) in ("525,00", "R$ 525,00"))) != 2:
            raise r.Falha("o faturamento não mostra duas parcelas de 525,00")
    with robo.passo("o faturamento salvo"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", dialogo)
        p.responde(robo, antes, "Faturamento gerado com sucesso", "OK")
        robo.espera_sumir(dialogo)
        robo.espera("Sim", "table cell", janela, prazo=30)


def registro_doccob(robo, principal):
    """Financeiro › Doccob: a record of the CT-e's sender and recipient, with the invoiced CT-e typed by
    its number and found with its key and value, saved to the list."""
    with robo.passo("Financeiro › Doccob"):
        doccob = p.abre(robo, principal, "Financeiro", "Doccob")
        if robo.nome_de(doccob) != "Documento de Cobrança Doccob":
            raise r.Falha("Doccob abriu %r" % robo.nome_de(doccob))
        robo.espera("Salvar", "push button", doccob)
    with robo.passo("o remetente e o destinatário"):
        robo.preenche("Descrição", "FRETES ROBO", "text", doccob)
        robo.preenche("Remetente", "1", "text", doccob)
        robo.tecla("Return")
        p.le_texto(robo, "Nome do remetente", "CLIENTE ROBO LTDA", doccob)
        robo.preenche("Destinatário", "2", "text", doccob)
        robo.tecla("Return")
        p.le_texto(robo, "Nome do destinatário", "DESTINO ROBO LTDA", doccob)
    with robo.passo("o CT-e faturado pelo número"):
        robo.clica("Inserir Item", "push button", doccob)
        robo.preenche("Número CTe", "1", "text", doccob)
        robo.tecla("Return")
        p.le_texto(robo, "Chave CTe", robo.chave_cte, doccob)
        robo.clica("Salvar Item", "push button", doccob)
        robo.espera(robo.chave_cte, "table cell", doccob, prazo=20)
        p.le_texto(robo, "Quant. CTe's", "1", doccob)
        p.le_texto(robo, "Valor Total CTe's", "R$ 1.050,00", doccob)
    with robo.passo("o Doccob salvo"):
        p.salva(robo, doccob, "Doccob")
        robo.espera("FRETES ROBO", "table cell", doccob, prazo=30)
    return doccob


def arquivo_gerado(robo, doccob):
    """Opções Doccob › Gerar Arquivo Doccob (3.0A) over the listed record: the message names the file."""
    with robo.passo("Opções Doccob › Gerar Arquivo Doccob (3.0A)"):
        robo.clica(robo.espera("FRETES ROBO", "table cell", doccob))
        antes = robo.janelas()
        robo.menu("Opções Doccob", "Gerar Arquivo Doccob (3.0A)", doccob)
        # The install's first record is number 1.
        arquivo = os.path.join(robo.inst.raiz, "Arquivos", "Doccob", "DOCCOB_NUMERO_1.TXT")
        p.responde(robo, antes, r"Arquivo gerado com sucesso!.*" + re.escape(arquivo), "OK")
    with open(arquivo, "rb") as f:
        bruto = f.read()
    with open(os.path.join(robo.pasta, "doccob.txt"), "wb") as f:
        f.write(bruto)
    return bruto


def xml_do_cte(robo, chave, caminho_xpath):
    """A value of the authorised CT-e's XML, read by xmllint."""
    xmls = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(robo.inst.raiz, "DFe")) for f in fs
            if f.startswith(chave) and f.endswith(".xml")]
    if not xmls:
        raise r.Falha("nenhum XML do CT-e %s sob DFe" % chave)
    return subprocess.run(["xmllint", "--xpath", "string(%s)" % caminho_xpath, xmls[0]],
                          capture_output=True, text=True).stdout.strip()


def num(valor, largura, decimais=2):
    """A PROCEDA numeric field: the amount without its point, zeros on the left."""
    return "%0*d" % (largura, round(valor * 10 ** decimais))


def sem_acento(texto):
    return "".join(ch for ch in unicodedata.normalize("NFD", texto) if unicodedata.category(ch) != "Mn").upper()


def confere(robo, bruto):
    """The file against the DOCCOB 3.0A layout, field by field (columns counted from 1)."""
    if not bruto.endswith(b"\r\n"):
        raise r.Falha("o arquivo não termina a última linha com CR LF")
    linhas = bruto.decode("cp1252").split("\r\n")[:-1]
    for i, l in enumerate(linhas, 1):
        if len(l) != 170:
            raise r.Falha("a linha %d tem %d colunas, não 170: %r" % (i, len(l), l))
    codigos = [l[:3] for l in linhas]
    # Header, group, carrier, then each title's document with its CT-e and the CT-e's one note, and
    # the group's total.
    if codigos != ["000", "350", "351", "352", "353", "354", "352", "353", "354", "355"]:
        raise r.Falha("os registros do arquivo são %r" % codigos)

    def campo(linha, de, ate):
        return linha[de - 1:ate]

    def igual(o_que, lido, esperado):
        if lido != esperado:
            raise r.Falha("%s: %r, não %r" % (o_que, lido, esperado))

    hoje = r.hoje()
    cab, grupo, transp = linhas[0], linhas[1], linhas[2]
    # 000: the sender's identification (its name), the recipient's (the system writes its
    # municipality's name), the date DDMMAA, the hour HHMM and the interchange's identification,
    # "COB" with the day, month, hour and minute and one digit.
    igual("000 remetente", campo(cab, 4, 38), "CLIENTE ROBO LTDA".ljust(35))
    igual("000 destinatário", sem_acento(campo(cab, 39, 73)), "SAO PAULO".ljust(35))
    igual("000 data", campo(cab, 74, 79), hoje.strftime("%d%m%y"))
    hora = campo(cab, 80, 83)
    ident = campo(cab, 84, 95)
    if not re.fullmatch(r"COB\d{8}[0-8]", ident) or ident[3:7] != hoje.strftime("%d%m") or ident[7:11] != hora:
        raise r.Falha("000: a identificação %r não é COB, o dia %s, a hora %s e um dígito" % (ident, hoje, hora))
    igual("000 filler", campo(cab, 96, 170), " " * 75)
    # 350: the document's identification, the interchange's.
    igual("350 identificação", campo(grupo, 4, 17), ident.ljust(14))
    igual("350 filler", campo(grupo, 18, 170), " " * 153)
    # 351: the carrier's CNPJ and corporate name, the issuer of the CT-e.
    razao = xml_do_cte(robo, robo.chave_cte, "//*[local-name()='emit']/*[local-name()='xNome']")
    igual("351 CNPJ", campo(transp, 4, 17), "11222333000181")
    igual("351 razão social", campo(transp, 18, 57), razao[:40].ljust(40))
    igual("351 filler", campo(transp, 58, 170), " " * 113)

    icms = xml_do_cte(robo, robo.chave_cte, "//*[local-name()='ICMS']//*[local-name()='vICMS']")
    icms = float(icms) if icms else 0.0
    # The CT-e's key: series (3 digits) and number (9) of model 57.
    serie_cte, numero_cte = robo.chave_cte[22:25], robo.chave_cte[25:34]
    # The instalments: the title numbers CTe1-1/2 and CTe1-2/2 without their mask characters (CTe112,
    # CTe122), from their fourth character, zeros on the left.
    parcela = round(int(TOTAL_CTE * 100) // PARCELAS / 100, 2)
    for i, (doc, conh, nota) in enumerate(((linhas[3], linhas[4], linhas[5]), (linhas[6], linhas[7], linhas[8]))):
        n = i + 1
        vencimento = hoje + datetime.timedelta(days=INTERVALO * i)
        valor = parcela if n < PARCELAS else round(TOTAL_CTE - parcela * (PARCELAS - 1), 2)
        o = "352 (%d)" % n
        igual(o + " filial", campo(doc, 4, 13), "MATRIZ".ljust(10))
        igual(o + " tipo (0, nota fiscal fatura)", campo(doc, 14, 14), "0")
        igual(o + " série", campo(doc, 15, 17), "   ")
        igual(o + " número", campo(doc, 18, 27), ("1%d%d" % (n, PARCELAS)).rjust(10, "0"))
        igual(o + " emissão", campo(doc, 28, 35), hoje.strftime("%d%m%Y"))
        igual(o + " vencimento", campo(doc, 36, 43), vencimento.strftime("%d%m%Y"))
        igual(o + " valor", campo(doc, 44, 58), num(valor, 15))
        igual(o + " cobrança em banco", campo(doc, 59, 61), "BCO")
        igual(o + " ICMS", campo(doc, 62, 76), num(icms, 15))
        igual(o + " juros ao dia", campo(doc, 77, 91), num(0, 15))
        # Without a bank slip the date for a discount is the due date, and the bank's data are empty.
        igual(o + " limite do desconto", campo(doc, 92, 99), vencimento.strftime("%d%m%Y"))
        igual(o + " desconto", campo(doc, 100, 114), num(0, 15))
        igual(o + " banco", campo(doc, 115, 149), " " * 35)
        igual(o + " agência", campo(doc, 150, 153), "0000")
        igual(o + " conta", campo(doc, 155, 164), "0" * 10)
        igual(o + " dígito da conta", campo(doc, 165, 166), "00")
        igual(o + " ação (inclusão)", campo(doc, 167, 167), "I")
        igual(o + " filler", campo(doc, 168, 170), "   ")
        o = "353 (%d)" % n
        igual(o + " filial", campo(conh, 4, 13), "MATRIZ".ljust(10))
        igual(o + " série", campo(conh, 14, 18), serie_cte.ljust(5))
        igual(o + " número", campo(conh, 19, 30), numero_cte.rjust(12, "0"))
        igual(o + " frete", campo(conh, 31, 45), num(TOTAL_CTE, 15))
        # What follows the freight (the CT-e's date, its three CNPJs, the filler) goes blank.
        igual(o + " colunas 46 a 170", campo(conh, 46, 170), " " * 125)
        o = "354 (%d)" % n
        # The sender's NF-e the CT-e carries, by its key: series 001 written as 1, number 123, the
        # weight (5,2) and value (13,2) typed, the issuer's CNPJ.
        chave = robo.chave_nfe
        igual(o + " série", campo(nota, 4, 6), str(int(chave[22:25])).ljust(3))
        igual(o + " número", campo(nota, 7, 14), chave[25:34][-8:])
        igual(o + " emissão", campo(nota, 15, 22), hoje.strftime("%d%m%Y"))
        igual(o + " peso", campo(nota, 23, 29), num(150, 7))
        igual(o + " valor", campo(nota, 30, 44), num(8500, 15))
        igual(o + " CNPJ do emissor", campo(nota, 45, 58), chave[6:20])
        igual(o + " filler", campo(nota, 59, 170), " " * 112)
    total = linhas[9]
    igual("355 quantidade", campo(total, 4, 7), "%04d" % PARCELAS)
    igual("355 valor", campo(total, 8, 22), num(TOTAL_CTE, 15))
    igual("355 filler", campo(total, 23, 170), " " * 148)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, c.transportadora)
    p.cliente(robo, principal)
    # The recipient in São Paulo; CNPJ 12.345.678/0001-95 by the Receita Federal's modulo-11 rule.
    p.pessoa(robo, principal, "DESTINO ROBO LTDA", "Cliente", "12345678000195")
    p.certificado(robo, principal)
    p.ambiente(robo, principal, ("CT-e",))
    cte = c.abre_cte(robo, principal)
    with robo.passo("Inserir"):
        robo.clica("Inserir", "push button", cte)
        p.numeracao(robo)
    robo.chave_nfe = c.chave_nfe_do_remetente(r.hoje())
    c.cte_digitado(robo, cte, robo.chave_nfe)
    c.cte_enviado(robo, cte)
    with robo.passo("a chave do CT-e autorizado"):
        # The key by the CT-e layout: state 31 (MG), year and month, the issuer's CNPJ, model 57,
        # series 001, number 000000001, issue type 1, the code and the modulo-11 digit.
        inicio = "31" + r.hoje().strftime("%y%m") + "11222333000181" + "57001000000001" + "1"
        xmls = [f for _, _, fs in os.walk(os.path.join(robo.inst.raiz, "DFe")) for f in fs
                if f.startswith(inicio) and f.endswith(".xml")]
        if not xmls:
            raise r.Falha("nenhum XML do CT-e %s… sob DFe" % inicio)
        robo.chave_cte = xmls[0][:44]
        if int(robo.chave_cte[43]) != p.digito_chave(robo.chave_cte[:43]):
            raise r.Falha("o dígito da chave %s não confere" % robo.chave_cte)
    faturado(robo, cte)
    robo.tecla("Escape")
    robo.espera_sumir(cte)
    doccob = registro_doccob(robo, principal)
    bruto = arquivo_gerado(robo, doccob)
    with robo.passo("o arquivo pelo leiaute DOCCOB 3.0A"):
        confere(robo, bruto)
    robo.tecla("Escape")
    robo.espera_sumir(doccob)


if __name__ == "__main__":
    r.principal(caminho)

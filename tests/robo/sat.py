"""The SAT road, from the login on an install whose point of sale made one CF-e SAT sale (scripts/run's
QUORVANE_PDV_SAT=1 writes what the point-of-sale program leaves: a closed shift whose only sale, in
cash, is the CF-e the SAT device's stand-in answers a sale with, issued now), through the windows only:
Documentos Fiscais › "SAT (CF-e)" lists the CF-e; its 80 mm extract is previewed and printed to a PDF
file, read back and checked against the CF-e it prints. The shift's closing is the cash road's
(caixa.py).

The expected values come from the CF-e SAT layout applied to the CF-e the device answered (read here
from the device stand-in's file): the access key of 44 digits (cUF, year and month of issue, the
issuer's CNPJ, model 59, the SAT's serial number, the CF-e number, cNF, and its modulo-11 check digit),
printed in 11 groups of four; the extract's number (nCFe), the SAT's serial number (nserieSAT), the
issuer's CNPJ and IE, the items (xProd), and the total (vCFe).
"""
import datetime
import os
import re
import shutil
import subprocess

import principal as p
import robo as r

CFE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "engines", "sat", "tests", "data",
                   "cfe-0.07-mercadorias.xml")


def campo(xml, nome):
    m = re.search(r"<%s>([^<]*)</%s>" % (nome, nome), xml)
    if not m:
        raise r.Falha("o CF-e do SAT não traz %s" % nome)
    return m.group(1)


def cfe_do_dispositivo():
    with open(CFE, encoding="utf-8") as f:
        xml = f.read()
    emit = xml[xml.index("<emit>"):xml.index("</emit>")]
    return {"cUF": campo(xml, "cUF"), "nCFe": campo(xml, "nCFe"), "nserieSAT": campo(xml, "nserieSAT"),
            "cNF": campo(xml, "cNF"), "CNPJ": campo(emit, "CNPJ"), "IE": campo(emit, "IE"),
            "xNome": campo(emit, "xNome"), "vCFe": campo(xml, "vCFe"), "tpAmb": campo(xml, "tpAmb"),
            "CPF": campo(xml[xml.index("<dest>"):], "CPF"), "assinaturaQRCODE": campo(xml, "assinaturaQRCODE"),
            "itens": re.findall(r"<xProd>([^<]*)</xProd>", xml)}


def chave_de_acesso(cfe, emissao):
    """The CF-e's access key by the layout: the check digit by modulo 11, weights 2 to 9 from the right,
    0 for a remainder of 0 or 1."""
    chave = cfe["cUF"] + emissao.strftime("%y%m") + cfe["CNPJ"] + "59" + cfe["nserieSAT"] + cfe["nCFe"] + cfe["cNF"]
    return chave + str(p.digito_chave(chave))


def real(valor):
    """"80.00" as the extract prints money: "80,00", thousands with a dot."""
    inteiro, centavos = ("%.2f" % float(valor)).split(".")
    return "{:,}".format(int(inteiro)).replace(",", ".") + "," + centavos


def lista_cfe(robo, principal, cfe):
    with robo.passo("Documentos Fiscais › SAT (CF-e)"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("SAT (CF-e)", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Emissão de CF-e":
            raise r.Falha("SAT (CF-e) abriu %r" % robo.nome_de(janela))
        robo.espera(str(int(cfe["nCFe"])), "table cell", janela, prazo=30)
        robo.espera("Enviada", "table cell", janela)
    return janela


def extrato(robo, janela, cfe):
    return imprime_recibo(robo, janela, str(int(cfe["nCFe"])), "Opções CF-e", "extrato-cfe.pdf")


def imprime_recibo(robo, janela, numero, menu, nome):
    """<menu> › Imprimir Danfe over the receipt `numero`: the 80 mm printout's preview, printed to a PDF
    file with Qt's own print dialog as a user without a printer does; returns the file."""
    arquivo = os.path.join(robo.inst.raiz, nome)
    with robo.passo(menu + " › Imprimir Danfe"):
        robo.clica(robo.espera(numero, "table cell", janela))
        antes = robo.janelas()
        robo.menu(menu, "Imprimir Danfe", janela)
        previa = robo.espera_janela_nova(antes, prazo=60)
        robo.espera("Imprimir", "push button", previa)
    with robo.passo("Imprimir para arquivo (PDF)"):
        p.imprime_em_pdf(robo, previa, arquivo)
        robo.espera_sumir(previa)
    return arquivo


def confere_extrato(robo, arquivo, cfe, emissao):
    """The extract as the CF-e SAT layout has it, for the CF-e the device answered."""
    with robo.passo("o extrato lido do PDF"):
        texto = subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True, text=True,
                               check=True).stdout
        with open(os.path.join(robo.pasta, "extrato.txt"), "w") as f:
            f.write(texto)
        shutil.copy(arquivo, os.path.join(robo.pasta, "extrato.pdf"))
        info = subprocess.run(["pdfinfo", arquivo], capture_output=True, text=True, check=True).stdout
        m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
        # An 80 mm roll (226.8 points), printable width about 72 mm: the page is the roll's width.
        if not m or not 200 <= float(m.group(1)) <= 230:
            raise r.Falha("a página do extrato não tem a largura da bobina de 80 mm: %s" % info)
        chave = chave_de_acesso(cfe, emissao)
        corrido = re.sub(r"\s+", " ", texto)
        esperados = [
            # In the test environment (tpAmb 2) the extract's number is 000000 and the test marker shows.
            "EXTRATO N° 000000 do CUPOM FISCAL ELETRÔNICO - SAT" if cfe["tpAmb"] == "2" else
            "EXTRATO N° %s do CUPOM FISCAL ELETRÔNICO - SAT" % cfe["nCFe"],
            "CNPJ:%s" % cfe["CNPJ"], "IE:%s" % cfe["IE"], cfe["xNome"],
            "SAT N°: %s" % ".".join(cfe["nserieSAT"][i:i + 3] for i in range(0, 9, 3)),
            p.em_quatro(chave),
            emissao.strftime("%d/%m/%Y"),
        ] + cfe["itens"]
        # The test marker's letters are spread apart, which the PDF's text gives back joined.
        if cfe["tpAmb"] == "2" and "=TESTE=" not in re.sub(r"\s+", "", texto):
            raise r.Falha("o extrato de um CF-e de testes não traz a marca = T E S T E =")
        for esperado in esperados:
            if esperado not in corrido:
                raise r.Falha("o extrato não traz %r" % esperado)
        if not re.search(r"TOTAL R\$\s+%s" % re.escape(real(cfe["vCFe"])), corrido):
            raise r.Falha("o extrato não traz o total R$ %s" % real(cfe["vCFe"]))
    with robo.passo("os códigos do extrato lidos"):
        # The page as a reader's camera sees it: the key in two Code 128 bars of 22 digits each, and the QR
        # code's text by the layout, joined by "|": key, issue date and time (yyyymmddhhmmss), vCFe with a
        # point, the consumer's CPF or CNPJ, and assinaturaQRCODE.
        imagem = os.path.join(robo.pasta, "extrato")
        subprocess.run(["pdftoppm", "-r", "300", "-png", "-singlefile", arquivo, imagem], check=True)
        lidos = subprocess.run(["zbarimg", "-q", imagem + ".png"], capture_output=True, text=True).stdout
        barras = re.findall(r"^CODE-128:(\d+)$", lidos, re.M)
        if sorted(barras) != sorted([chave[:22], chave[22:]]):
            raise r.Falha("as barras do extrato leem %r, não a chave %s em duas metades" % (barras, chave))
        qr = re.search(r"^QR-Code:\ufeff?(.*)$", lidos, re.M)
        if not qr:
            raise r.Falha("o QR code do extrato não se lê: %r" % lidos)
        partes = qr.group(1).split("|")
        esperado = [chave, emissao.strftime("%Y%m%d"), "%.2f" % float(cfe["vCFe"]), cfe["CPF"], cfe["assinaturaQRCODE"]]
        if len(partes) != 5 or partes[1][:8] != esperado[1] or [partes[0]] + partes[2:] != [esperado[0]] + esperado[2:]:
            raise r.Falha("o QR code do extrato traz %r; pelo leiaute, %r" % (partes, esperado))


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    cfe = cfe_do_dispositivo()
    janela = lista_cfe(robo, principal, cfe)
    # Issued now, on the point of sale's clock (São Paulo's, three hours behind UTC, as scripts/run sets it).
    emissao = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(hours=3)
    robo.espera(emissao.strftime("%d/%m/%Y"), "table cell", janela)
    arquivo = extrato(robo, janela, cfe)
    confere_extrato(robo, arquivo, cfe, emissao)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


if __name__ == "__main__":
    # The point of sale's SAT sale, written by scripts/run.
    os.environ["QUORVANE_PDV_SAT"] = "1"
    r.principal(caminho)

"""A service order billed into an NFS-e of the national standard that carries the consumption-tax reform
(Lei Complementar 214/2025), from the login on an empty install, through the windows only. The company
is placed by scripts/run in Santa Maria (RS, 4316907), which issues on the national standard through the
national platform's stand-in, and is a Simples Nacional optant, whose DPS carries the IBS/CBS group from
2027. The road: the company's certificate and its service notes' homologation environment; the customer
(CLIENTE ROBO LTDA, in São Paulo, 3550308), the technician and the product of the service-order road; a
repair service (LC 116 item 14.01) with its NBS, 1.2001.10.00, typed as the table writes it, its
operation's indicator chosen from those the shipped correlation gives its item and NBS (050102, a
service rendered physically on a movable good, whose place is the acquirer's address) and its
classification; the order with its product and service lines, finished and received in cash; Gerar
NFS-e, whose page IBS/CBS names the place of the operation, São Paulo; sent by "Envio Simplificado",
authorised, and the NFS-e the platform returned, as the program keeps it, read back for its IBS/CBS, which
the note's page then shows.

The expected values are the layout's formulas (the NFS-e's IBSCBS group) over what the road types and
the year's rates (2027: the IBS of the state and of the municipality 0.05 % each, LC 214/2025 art. 344;
the CBS 8.8 %, the development install's, of no act): the service line 2 x 75,00 = 150,00, its ISS 5 %
7,50; the base vBC = vServ - vISSQN = 142,50; vIBSUF = vIBSMun = 142,50 x 0.05 % = 0,07125, 0,07 to the
cent; vCBS = 142,50 x 8.8 % = 12,54; vIBSTot 0,14; vTotNF = vLiq + vCBS + vIBSTot = 150,00 + 12,54 + 0,14
= 162,68.
"""
import os
import re
import xml.dom.minidom
import xml.etree.ElementTree as ET

os.environ["QUORVANE_NFSE_MUNICIPIO"] = "4316907"

import nfse
import ordem_servico_nfse as osn
import principal as p
import robo as r

ITEM, NBS, INDICADOR, CLASSIFICACAO = "14.01", "1.2001.10.00", "050102", "000001"
LOCAL = "Local da operação: Endereço do adquirente - São Paulo/SP (3550308)"
ESPERADO = {"cLocalidadeIncid": "3550308", "vBC": "142.50", "pIBSUF": "0.05", "vIBSUF": "0.07", "pIBSMun": "0.05",
            "vIBSMun": "0.07", "pCBS": "8.80", "vCBS": "12.54", "vIBSTot": "0.14", "vTotNF": "162.68"}
NS = "{http://www.sped.fazenda.gov.br/nfse}"


def reforma_do_servico(robo, janela):
    """The service's NBS typed as the table writes it, its name looked up; the operation's indicator from
    the list the correlation gives the item and NBS; the CST 000 and the classification 000001."""
    robo.preenche("NBS", NBS.replace(".", ""), "text", janela)
    robo.tecla("Return")
    p.espera_texto(robo, "Serviços de manutenção e reparação de produtos metálicos", janela)
    caixa = robo.ao_lado("NBS", "text", janela)
    if robo.texto(caixa) != NBS:
        raise r.Falha("a caixa da NBS mostra %r, não %s" % (robo.texto(caixa), NBS))
    robo.escolhe("Indicador da Operação", re.compile(INDICADOR + " - .*"), janela)
    robo.escolhe("CST IBS/CBS", re.compile(r"000 - .*"), janela)
    robo.escolhe("Classificação IBS/CBS", re.compile(CLASSIFICACAO + " - .*"), janela)


def pagina_ibscbs(robo, nota):
    """The NFS-e's page IBS/CBS: the service's indicator, and the place it points at named."""
    with robo.passo("a página IBS/CBS da NFS-e"):
        robo.aba("IBS/CBS", nota)
        robo.espera(re.compile(INDICADOR + " - .*"), "combo box", nota, prazo=20)
        robo.espera(LOCAL, "label", nota, prazo=20)
        robo.foto_do_passo()


def nfse_com_ibscbs(robo):
    """The NFS-e the platform returned, as the program keeps it under the install root: its IBSCBS group
    with the place and the values worked by the layout's formulas."""
    achados = osn.guardados(robo, lambda texto: "<infNFSe" in texto and "<totCIBS>" in texto)
    if not achados:
        raise r.Falha("nenhuma NFS-e com o grupo IBSCBS sob %s" % robo.inst.raiz)
    caminho, texto = achados[-1]
    raiz = ET.fromstring(texto[texto.index("<"):].encode("utf-8"))
    grupo = raiz.find(".//%sinfNFSe/%sIBSCBS" % (NS, NS))
    if grupo is None:
        raise r.Falha("%s não traz infNFSe/IBSCBS" % caminho)
    lidos = {}
    for campo in ESPERADO:
        e = grupo.find(".//%s%s" % (NS, campo))
        lidos[campo] = e.text if e is not None else None
    # The rates as the layout writes them, with their decimals; the values to the cent.
    normal = {k: ("%.2f" % float(v) if v is not None and k != "cLocalidadeIncid" else v) for k, v in lidos.items()}
    if normal != ESPERADO:
        raise r.Falha("o IBSCBS da NFS-e guardada (%s) traz %r, não %r" % (caminho, lidos, ESPERADO))
    legivel = os.path.join(robo.pasta, "nfse-legivel.xml")
    with open(legivel, "w") as f:
        f.write(xml.dom.minidom.parseString(texto[texto.index("<"):].encode("utf-8")).toprettyxml(indent=" "))
    robo.mostra_conferido(legivel, ["%s %s" % (k, v) for k, v in ESPERADO.items()])


def ibscbs_na_janela(robo, nota):
    """The authorised note opened for reading (Alterar says it is authorised and cannot change): its page
    IBS/CBS shows what the platform computed and the record keeps."""
    with robo.passo("o IBS e a CBS guardados, na página da NFS-e"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nota, prazo=30))
        antes = robo.janelas()
        robo.clica("Alterar", "push button", nota)
        p.responde(robo, antes, "Autorizado, não é possível realizar alterações", "OK")
        robo.aba("IBS/CBS", nota)
        for rotulo, valor in (("Local de incidência", "São Paulo"), ("Base IBS/CBS", "R$ 142,50"),
                              ("Valor IBS", "R$ 0,14"), ("Valor CBS", "R$ 12,54"), ("Total da NFS-e", "R$ 162,68")):
            caixa = robo.espera(rotulo, "text", nota)
            robo.rola_ate(caixa)
            p.le_texto(robo, rotulo, valor, nota)
        robo.foto_do_passo()


def caminho(robo):
    # The company stays where scripts/run placed it, in Santa Maria: the other road's address is Minas
    # Gerais'.
    nota = osn.ate_a_nfse(robo, empresa=False, item=ITEM, do_servico=reforma_do_servico, da_nota=pagina_ibscbs)
    nfse.nfse_enviada(robo, nota)
    with robo.passo("o IBS e a CBS da NFS-e autorizada"):
        nfse_com_ibscbs(robo)
    ibscbs_na_janela(robo, nota)


if __name__ == "__main__":
    r.principal(caminho)

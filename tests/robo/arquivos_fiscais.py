"""The tax files' road, from the login on a fresh install, through the windows only, in two parts that
run side by side.

Part 1, the company's files of the month before:
- Documentos Fiscais › Arquivos › "Sped Fiscal" before anything is set up: the notice says the server's
  reason, the missing accountant of register 0100, with the error icon;
- Utilitários › Empresa: the PIS/COFINS regime "LUCRO REAL" (a Simples Nacional company files no SPED
  Contribuições), the company's CEP looked up, and "Dados do Contador": a first Salvar with part of it
  says which fields are missing, then its CEP, typed into its mask, looked up to its municipality;
- "Sintegra", "Sped Fiscal" and "Sped Contribuições" of the month before, each read back by its
  published layout (leiautes.py) and checked against what was typed;
- "Unificador Sped Contribuições": the head office's file with a branch's (the branch's own system's
  file, written here by the guide's layout), the unified file read back by the guide and by the
  unifier's rules;
- Utilitários › "Auditoria de Tributação": a product audited against the tax-classification
  service's stand-in, the service's rule written into it, and the product register reading it back.

Part 2, a month of documents and the asset's credit: an order billed, its title received and its NF-e
authorised (the main road's steps, the company in the normal regime at 18 % ICMS); the accounting
chart, the freight account linked to it and a freight paid; an asset bought by a supplier's NF-e and
its CIAP entry; the SPED Fiscal of the month with the asset's registers and block G (the sale, of the
homologation environment, has no fiscal value: the month has no outputs to appropriate by); the
accounting exports of Utilitários › "Dados Contábeis" read back by their layouts; and the monthly
package for the accountant, which has no document of the package's environment to send.

Every file a step checks is shown beside that step's screenshot with the values checked.
"""
import datetime
import glob
import os
import re
import time
from decimal import Decimal

import leiautes as L
import nfe_fornecedor as nf
import principal as p
import robo as r

CNPJ = "11222333000181"  # the development company's, whose check digits hold
# The branch of the same company: the head office's root, establishment 0002, its digits by the rule.
FILIAL = nf.digito_cnpj("112223330002")
IE = "0623079040081"
MESES = ["Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
         "Novembro", "Dezembro"]
MESES_ARQUIVO = ["JANEIRO", "FEVEREIRO", "MAR\u00e7O", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
                 "OUTUBRO", "NOVEMBRO", "DEZEMBRO"]
BRASILIA = datetime.timezone(datetime.timedelta(hours=-3))

# The accountant as typed; its CEP is a town's general code (Munhoz, MG) and the company's São José do
# Alegre's, the development company's municipality.
CONTADOR = dict(fantasia="CONTABIL BOA VISTA", razao="CONTABIL BOA VISTA LTDA", crc="1MG012345", cpf="52998224725",
                cep="37620000", logradouro="RUA DO CONTADOR", numero="20", bairro="CENTRO",
                responsavel="CARLOS CONTADOR", email="contador@contabilboavista.com.br")
CEP_EMPRESA = "37510000"


def municipio_ibge(fonte, codigo):
    """The municipality's name as the published IBGE list (data/municipios-ibge.csv) has it."""
    with open(os.path.join(fonte, "data", "municipios-ibge.csv"), encoding="utf-8") as f:
        for linha in f:
            c = linha.rstrip("\n").split(";")
            if c[0] == codigo:
                return c[1]
    raise r.Falha("o código %s não está na lista do IBGE" % codigo)


def maiusculas(texto):
    return texto.upper()


def periodo(robo, janela):
    """The month and year the window opened on (the month before the company's today), as it shows them."""
    mes = next(MESES.index(robo.nome_de(c)) + 1 for c in robo.todos(janela, "combo box") if robo.nome_de(c) in MESES)
    ano = int(next(robo.texto(c) for c in robo.todos(janela, "spin button") if re.fullmatch(r"\d{4}", robo.texto(c))))
    return mes_de(datetime.date(ano, mes, 1))


def mes_de(dia):
    inicio = dia.replace(day=1)
    fim = (inicio + datetime.timedelta(days=32)).replace(day=1) - datetime.timedelta(days=1)
    return inicio, fim


def escolhe_mes(robo, janela, inicio):
    """The window's month and year set to `inicio`'s, as a user picks them."""
    robo.escolhe(re.compile("|".join(MESES)), MESES[inicio.month - 1], janela)
    ano = next(c for c in robo.todos(janela, "spin button") if re.fullmatch(r"\d{4}", robo.texto(c)))
    if robo.texto(ano) != str(inicio.year):
        robo.foca(ano)
        robo.tecla("ctrl+a", "BackSpace")
        robo.escreve(str(inicio.year))
        robo.tecla("Tab")


def balao(robo, padrao, prazo=60):
    """The notice balloon whose text matches `padrao`, and its icon's kind as a screen reader tells it."""
    fim = time.monotonic() + prazo
    while True:
        for o in robo.todos(None, "label", lambda o: bool(re.search(padrao, robo.nome_de(o).replace("\u200b", ""),
                                                                    re.S))):
            # The balloon is a window of its own: the label's way up to the application.
            janela = o
            while janela.parent is not None and robo.papel(janela.parent) != "application":
                janela = janela.parent
            icones = robo.todos(janela, "image")
            return o, (robo.nome_de(icones[0]) if icones else "")
        if time.monotonic() > fim:
            raise r.Falha("nenhum aviso %r apareceu" % padrao)
        time.sleep(0.3)


def fecha_balao(robo, rotulo):
    """A click on the balloon closes it, as the user does with one that stays."""
    robo.clica(rotulo)
    robo.espera_sumir(rotulo, prazo=10)


def responde(robo, antes, padrao, botao, prazo=30):
    """The message the step expects (a pattern over its whole text), shot, then answered."""
    fim = time.monotonic() + prazo
    while True:
        m = p.mensagens(robo, antes)
        if m:
            lido = robo.arvore(m[-1])
            if not re.search(padrao, lido, re.S):
                raise r.Falha("esperava %r; veio: %s" % (padrao, lido.replace("\n", " ")))
            return m[-1], lido
        if time.monotonic() > fim:
            raise r.Falha("nenhuma mensagem %r apareceu" % padrao)
        time.sleep(0.3)


def clica_e_some(robo, mensagem, botao):
    robo.clica(botao, "push button", mensagem)
    robo.espera_sumir(mensagem)


def excerto(robo, nome, linhas):
    """The lines a step checked, written beside the screenshots: the shot shows them."""
    caminho = os.path.join(robo.pasta, nome)
    with open(caminho, "w", encoding="latin-1", errors="replace") as f:
        f.write("\n".join(linhas) + "\n")
    return caminho


# ---- part 1 --------------------------------------------------------------------------------------------

def janela_do_arquivo(robo, principal, botao, titulo):
    robo.clica("Documentos Fiscais", "page tab", principal)
    antes = robo.janelas()
    robo.clica(botao, "push button", principal)
    janela = robo.espera_janela_nova(antes)
    if robo.nome_de(janela) != titulo:
        raise r.Falha("%s abriu %r" % (botao, robo.nome_de(janela)))
    robo.espera("Gerar", "push button", janela)
    return janela


def reabre(robo, principal, botao, titulo, inicio, fim):
    """The window opened again once its file is written: it reads the history it keeps with no word (no
    "Campo ... não encontrado") and offers the same month before, not a January of 1990; closed again."""
    with robo.passo("%s aberto de novo" % titulo):
        antes = robo.janelas()
        janela = janela_do_arquivo(robo, principal, botao, titulo)
        time.sleep(1.5)
        m = [j for j in p.mensagens(robo, antes) if j != janela]
        if m:
            raise r.Falha("%s aberto de novo disse: %s" % (titulo, robo.arvore(m[-1]).replace("\n", " ")))
        if periodo(robo, janela) != (inicio, fim):
            raise r.Falha("%s aberto de novo oferece %s, não %s" % (titulo, periodo(robo, janela)[0], inicio))
        fecha(robo, janela)


# Minas Gerais has no revenue code in the program's table: the window says so before it generates.
PERGUNTA_E116 = "Deseja gerar o Sped assim mesmo"
# The month's one sale, authorised in homologation (the development install's environment), is left
# out of the file: the window says how many documents so and why before it generates.
PERGUNTA_HOMOLOGACAO = (r"Existe\(m\) 1 documento\(s\) do mês emitido\(s\) em homologação \(ambiente de testes\), "
                        r"que ficam fora do arquivo")


def sped_sem_contador(robo, principal):
    """A new user's first SPED Fiscal: the window refuses it for want of the accountant of register
    0100 before it asks anything, saying where to fill it, and stays on the month chosen."""
    with robo.passo("Documentos Fiscais › Arquivos › Sped Fiscal, sem contador"):
        janela = janela_do_arquivo(robo, principal, "Sped Fiscal", "Sped Fiscal")
        mes = robo.nome_de(robo.ao_lado("Mês", "combo box", janela))
        antes = robo.janelas()
        robo.clica("Gerar", "push button", janela)
        m, _ = responde(robo, antes, r"contador da empresa \(registro 0100\).*Utilitários › Configurações › Empresa",
                        "OK")
        clica_e_some(robo, m, "OK")
    with robo.passo("a janela fica no mês escolhido"):
        if robo.nome_de(robo.ao_lado("Mês", "combo box", janela)) != mes:
            raise r.Falha("o mês escolhido se perdeu")
        robo.clica("Cancelar", "push button", janela)
        robo.espera_sumir(janela)


def contador(robo, janela, pela_metade=True):
    """The regime, the company's CEP and the accountant of register 0100, as a user types them; with
    `pela_metade`, a first Salvar with half of the accountant typed, whose message names the rest."""
    fonte = robo.inst.fonte
    # The regime's restart notice comes once the company is saved (the company's own step answers it).
    robo.escolhe("Tipo Tributação", re.compile(".*LUCRO REAL.*"), janela)
    # The company's CEP typed into its mask and looked up on Enter: São José do Alegre's general code.
    robo.foca("CEP", "text", janela)
    robo.tecla("ctrl+a", "BackSpace")
    robo.escreve(CEP_EMPRESA)
    antes = robo.janelas()
    robo.tecla("Return")
    m, _ = responde(robo, antes, "Deseja buscar o endereço para o CEP informado", "Sim")
    clica_e_some(robo, m, "Sim")
    p.le_texto(robo, "Município", "3163201", janela)
    p.le_texto(robo, "Cidade", maiusculas(municipio_ibge(fonte, "3163201")), janela)
    p.le_texto(robo, "UF", "MG", janela)
    with robo.passo("o contador pela metade"):
        robo.aba("Dados do Contador", janela)
        robo.espera("CRC", "label", janela)
        robo.preenche("Fantasia", CONTADOR["fantasia"], "text", janela)
        robo.preenche("R. Social", CONTADOR["razao"], "text", janela)
        robo.preenche("CRC", CONTADOR["crc"], "text", janela)
        # A CPF whose two check digits follow the Receita Federal's modulo-11 rule.
        robo.foca("CPF", "text", janela)
        robo.tecla("Home")
        robo.escreve(CONTADOR["cpf"])
        if not pela_metade:
            return contador_resto(robo, janela)
        antes = robo.janelas()
        robo.clica("Salvar", "push button", janela)
        # What register 0100 and the accountant's register need, by the captions the user reads.
        faltam = ["CEP", "Logradouro", "Número", "Bairro", "Município", "Responsável"]
        m, lido = responde(robo, antes, "Dados do contador inválido", "Não")
        for campo in faltam:
            if " - %s não informado." % campo not in lido:
                raise r.Falha("a mensagem não nomeia o campo %s: %s" % (campo, lido.replace("\n", " ")))
    clica_e_some(robo, m, "Não")
    contador_resto(robo, janela)


def contador_resto(robo, janela):
    fonte = robo.inst.fonte
    with robo.passo("o CEP do contador achado"):
        # Still on the accountant's page: its CEP typed into its mask, looked up on Enter.
        robo.espera("CRC", "label", janela)
        robo.foca("CEP", "text", janela)
        robo.tecla("Home")
        robo.escreve(CONTADOR["cep"])
        antes = robo.janelas()
        robo.tecla("Return")
        m, _ = responde(robo, antes, "Deseja buscar o endereço para o CEP informado", "Sim")
        clica_e_some(robo, m, "Sim")
        p.le_texto(robo, "CEP", "37620-000", janela)
        # Munhoz (MG), a town with one general code: the municipality as the IBGE list names it, and its
        # code; the street, number and district are the user's to type.
        p.le_texto(robo, "Município", "3143807", janela)
        p.le_texto(robo, "Nome Município", maiusculas(municipio_ibge(fonte, "3143807")), janela)
        robo.preenche("Logradouro", CONTADOR["logradouro"], "text", janela)
        robo.preenche("Número", CONTADOR["numero"], "text", janela)
        robo.preenche("Bairro", CONTADOR["bairro"], "text", janela)
        robo.preenche("Responsável", CONTADOR["responsavel"], "text", janela)
        robo.preenche("E-mail", CONTADOR["email"], "text", janela)
    robo.aba("Empresa", janela)


def gera(robo, principal, botao, titulo, pasta, perguntas=(), mes=None, exigidas=()):
    """Arquivos › botao: the window on the month before (or on `mes`), "Gerar", each question it may ask
    answered Sim (any other message is a fault; one of `exigidas` not asked is one too), and the file
    the success notice names, once it is whole; returns its path, its text and the period."""
    antes_arquivos = set(glob.glob(os.path.join(robo.inst.raiz, "Arquivos", pasta, CNPJ, "*.txt")))
    with robo.passo("Documentos Fiscais › Arquivos › %s" % botao):
        janela = janela_do_arquivo(robo, principal, botao, titulo)
        if mes is not None:
            escolhe_mes(robo, janela, mes)
        inicio, fim = periodo(robo, janela)
    with robo.passo("%s: Gerar" % titulo):
        antes = robo.janelas()
        robo.clica("Gerar", "push button", janela)
        limite = time.monotonic() + 60
        feitas = set()
        while robo.visivel(janela):
            m = p.mensagens(robo, antes)
            if m:
                lido = robo.arvore(m[-1])
                if not any(re.search(q, lido) for q in perguntas):
                    raise r.Falha("%s: %s" % (titulo, lido.replace("\n", " ")))
                feitas.update(q for q in perguntas if re.search(q, lido))
                robo.clica("Sim", "push button", m[-1])
                robo.espera_sumir(m[-1])
            if time.monotonic() > limite:
                raise r.Falha("%s não fechou depois de Gerar" % titulo)
            time.sleep(0.3)
        faltou = [q for q in exigidas if q not in feitas]
        if faltou:
            raise r.Falha("%s gerou sem perguntar: %s" % (titulo, "; ".join(faltou)))
    with robo.passo("%s: o aviso do arquivo gerado" % titulo):
        fim_espera = time.monotonic() + 300
        while True:
            novos = set(glob.glob(os.path.join(robo.inst.raiz, "Arquivos", pasta, CNPJ, "*.txt"))) - antes_arquivos
            if novos:
                break
            falha = robo.acha(re.compile(r"Falha ao gerar.*", re.S), "label")
            if falha is not None:
                raise r.Falha("%s: %s" % (titulo, robo.nome_de(falha).replace("\n", " ")))
            if time.monotonic() > fim_espera:
                raise r.Falha("%s: nenhum arquivo em Arquivos/%s/%s" % (titulo, pasta, CNPJ))
            time.sleep(0.5)
        caminho = novos.pop()
        # The notice names the file it wrote (its lines may break after "/" and "_"), with the
        # information icon; it stays until clicked, and the click opens its folder.
        rotulo, icone = balao(robo, r"gerado com sucesso.*" + re.escape(os.path.basename(caminho)), prazo=30)
        if icone != "Informação":
            raise r.Falha("o aviso de sucesso mostra o ícone %r" % icone)
    fecha_balao(robo, rotulo)
    # The file is renamed into place whole: what is there is what was written.
    with open(caminho, "rb") as f:
        return caminho, f.read().decode("cp1252"), inicio, fim


def le_efd(robo, texto, tipo):
    try:
        return L.Efd(texto, tipo)
    except L.Erro as e:
        raise r.Falha("%s: %s" % ("SPED Fiscal" if tipo == "fiscal" else "SPED Contribuições", e))


def confere(robo, funcao, *args):
    try:
        return funcao(*args)
    except L.Erro as e:
        raise r.Falha(str(e))


def confere_sintegra(robo, caminho, texto, inicio, fim):
    with robo.passo("o Sintegra lido pelo leiaute"):
        s = confere(robo, L.Sintegra, texto, CNPJ, inicio, fim)
        onze = s.onze()
        # Record 11: the address typed in the company, and the CEP its look-up kept.
        esperado = {"logradouro": "RUA DA BAHIA", "numero": "01200", "bairro": "CENTRO", "cep": CEP_EMPRESA}
        for campo, v in esperado.items():
            if onze[campo] != v:
                raise r.Falha("o registro 11 traz %s %r; a empresa tem %r" % (campo, onze[campo], v))
        robo.mostra_conferido(caminho, [
            "126 colunas e CR LF em %d linhas" % len(s.linhas), "10 primeiro: CNPJ %s, %s a %s" % (
                CNPJ, inicio.strftime("%Y%m%d"), fim.strftime("%Y%m%d")),
            "11: %s %s, %s, CEP %s" % (onze["logradouro"], onze["numero"], onze["bairro"], onze["cep"]),
            "90 último: contagens %s" % s.contagem])
        with open(os.path.join(robo.pasta, "sintegra.txt"), "w", encoding="utf-8") as f:
            f.write(texto)


def confere_cadastros(robo, efd, inicio, fim):
    """0000's period and company, and 0100 the accountant as typed, digits only, in both EFD files."""
    cod_mun = "3143807"
    if efd.tipo == "fiscal":
        L.confere_campos("0000", efd.um("0000"), {4: L.data(inicio), 5: L.data(fim), 7: CNPJ, 9: "MG", 10: IE,
                                                  11: "3163201"})
        L.confere_campos("0005", efd.um("0005"), {3: CEP_EMPRESA, 4: "RUA DA BAHIA", 5: "1200", 7: "CENTRO"})
    else:
        L.confere_campos("0000", efd.um("0000"), {6: L.data(inicio), 7: L.data(fim), 9: CNPJ, 10: "MG",
                                                  11: "3163201"})
    c = CONTADOR
    L.confere_campos("0100", efd.um("0100"), {2: c["responsavel"], 3: c["cpf"], 4: c["crc"], 6: c["cep"],
                                              7: c["logradouro"], 8: c["numero"], 10: c["bairro"], 13: c["email"],
                                              14: cod_mun})


def confere_efd(robo, caminho, texto, tipo, inicio, fim):
    nome = "SPED Fiscal" if tipo == "fiscal" else "SPED Contribuições"
    with robo.passo("o %s lido pelo leiaute" % nome):
        efd = le_efd(robo, texto, tipo)
        confere(robo, confere_cadastros, robo, efd, inicio, fim)
        valores = ["%d linhas |…| com CR LF; 0000 a 9999" % len(efd.linhas),
                   "blocos %s, cada X001/X990 com a sua contagem" % " ".join(L.BLOCOS[tipo]),
                   "9900 de cada registro; 9999 = %d" % len(efd.linhas),
                   "0000: %s a %s, CNPJ %s, município 3163201" % (L.data(inicio), L.data(fim), CNPJ),
                   "0100: %s, CPF %s, CEP %s, município 3143807" % (CONTADOR["responsavel"], CONTADOR["cpf"],
                                                                   CONTADOR["cep"])]
        if tipo == "contribuicoes":
            # Lucro Real: the non-cumulative regime, credits apportioned by the direct method (Guia, 0110).
            L.confere_campos("0110", efd.um("0110"), {2: "1"})
            valores.append("0110: COD_INC_TRIB 1 (não cumulativo)")
        else:
            valores.append("0005: CEP %s, RUA DA BAHIA 1200" % CEP_EMPRESA)
        robo.mostra_conferido(excerto(robo, "%s-conferido.txt" % tipo, efd.brutas[:12] + ["…"] + efd.brutas[-4:]),
                              valores)
        with open(os.path.join(robo.pasta, "%s.txt" % tipo), "w", encoding="utf-8") as f:
            f.write(texto)
        return efd


# The branch's month: one NF-e of a sale to a customer of Belo Horizonte, one item of R$ 1.000,00 taxed
# by PIS at 1,65 % and COFINS at 7,60 % (CST 01, the non-cumulative regime's basic rates): 16,50 and
# 76,00, owed under the DARF codes 6912 (PIS) and 5856 (COFINS) of the non-cumulative regime.
CLIENTE_FILIAL = nf.digito_cnpj("334445550001")
# The branch's state registration: the head office's, establishment 01, its two digits by Minas Gerais'
# published rule for its 13-digit registrations.
IE_FILIAL = "0623079040162"
PIS, COFINS = Decimal("16.50"), Decimal("76.00")


def arquivo_da_filial(robo, inicio, fim):
    """The branch's EFD-Contribuições of the month, as its own system writes it by the guide, checked by
    the same reader as the program's files before it is handed to the unifier."""
    chave43 = "31" + inicio.strftime("%y%m") + FILIAL + "55" + "001" + "%09d" % 77 + "1" + "87654321"
    chave = chave43 + str(p.digito_chave(chave43))
    dia = L.data(inicio + datetime.timedelta(days=9))
    v = L.valor
    registros = [
        ["0000", "006", "0", "", "", L.data(inicio), L.data(fim), "EMPRESA TESTE LTDA FILIAL", FILIAL, "MG", "3106200",
         "", "00", "2"],
        ["0100", CONTADOR["responsavel"], CONTADOR["cpf"], CONTADOR["crc"], "", CONTADOR["cep"], CONTADOR["logradouro"],
         CONTADOR["numero"], "", CONTADOR["bairro"], "", "", CONTADOR["email"], "3143807"],
        ["0110", "1", "1", "1", ""],
        ["0140", "FIL", "EMPRESA TESTE LTDA FILIAL", FILIAL, "MG", IE_FILIAL, "3106200", "", ""],
        ["0150", "C1", "CLIENTE DA FILIAL LTDA", "01058", CLIENTE_FILIAL, "", "", "3106200", "", "RUA DA FILIAL", "10",
         "", "CENTRO"],
        ["0190", "UN", "UNIDADE"],
        ["0200", "P1", "CAFE EM CAPSULAS", "", "", "UN", "00", "09012100", "", "09", "", "18,00"],
        ["C010", FILIAL, "2"],
        ["C100", "1", "0", "C1", "55", "00", "1", "77", chave, dia, dia, v(1000), "0", v(0), v(0), v(1000), "9",
         v(0), v(0), v(0), v(1000), v(180), v(0), v(0), v(0), v(PIS), v(COFINS), v(0), v(0)],
        ["C170", "1", "P1", "", "10", "UN", v(1000), v(0), "0", "000", "5102", "", v(1000), "18,00", v(180), v(0),
         "", v(0), "0", "", "", "", "", "", "01", v(1000), "1,6500", "", "", v(PIS), "01", v(1000), "7,6000", "", "",
         v(COFINS), ""],
        ["M200", v(PIS), v(0), v(0), v(PIS), v(0), v(0), v(PIS), v(0), v(0), v(0), v(0), v(PIS)],
        ["M205", "08", "691201", v(PIS)],
        ["M210", "01", v(1000), v(1000), v(0), v(0), v(1000), "1,6500", "", "", v(PIS), v(0), v(0), v(0), v(0), v(PIS)],
        ["M600", v(COFINS), v(0), v(0), v(COFINS), v(0), v(0), v(COFINS), v(0), v(0), v(0), v(0), v(COFINS)],
        ["M605", "08", "585601", v(COFINS)],
        ["M610", "01", v(1000), v(1000), v(0), v(0), v(1000), "7,6000", "", "", v(COFINS), v(0), v(0), v(0), v(0),
         v(COFINS)],
    ]
    texto = L.escreve_efd(registros, L.BLOCOS["contribuicoes"])
    le_efd(robo, texto, "contribuicoes")
    caminho = os.path.join(os.path.dirname(robo.inst.raiz), "filial",
                           "SPEDPISCOFINS_FILIAL_%s.txt" % inicio.strftime("%m_%Y"))
    os.makedirs(os.path.dirname(caminho), exist_ok=True)
    with open(caminho, "wb") as f:
        f.write(texto.encode("cp1252"))
    with open(os.path.join(robo.pasta, "contribuicoes-filial.txt"), "w", encoding="utf-8") as f:
        f.write(texto)
    return caminho, texto


def escolhe_arquivo(robo, janela, legenda, arquivo):
    """The "..." beside the path box under `legenda`: the open-file dialog, the path typed in its name
    box; the box then shows it."""
    rotulo = robo.espera(legenda, "label", janela)
    _, ly, _, _ = rotulo.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    botoes = [b for b in robo.todos(janela, "push button", lambda o: robo.nome_de(o) in ("...", "Selecionar arquivo"))]
    abaixo = sorted((b.queryComponent().getExtents(robo.a.DESKTOP_COORDS)[1], b) for b in botoes
                    if b.queryComponent().getExtents(robo.a.DESKTOP_COORDS)[1] > ly)
    if not abaixo:
        raise r.Falha("não há botão de escolha abaixo de %r" % legenda)
    robo.clica(abaixo[0][1])
    escolha = robo.espera("Selecione o arquivo", "dialog", prazo=30)
    robo.preenche("Nome do arquivo:", arquivo, "text", escolha)
    robo.tecla("Return")
    robo.espera_sumir(escolha)
    fim = time.monotonic() + 20
    while not robo.todos(janela, "text", lambda o: robo.texto(o) == arquivo):
        if time.monotonic() > fim:
            raise r.Falha("a caixa de %r não mostra %s" % (legenda, arquivo))
        time.sleep(0.2)


def unifica(robo, principal, matriz, filial):
    """Arquivos › Unificador Sped Contribuições: the two files chosen, Unificar; the success message and
    the question about the folder (answered Não); returns the unified file."""
    pasta = os.path.join(robo.inst.raiz, "Arquivos", "SpedContribuicao", CNPJ)
    antes_arquivos = set(glob.glob(os.path.join(pasta, "SPEDPISCOFINS_UNIFICADO_*.txt")))
    with robo.passo("Documentos Fiscais › Arquivos › Unificador Sped Contribuições"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Unificador Sped Contribuições", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        robo.espera("Unificar", "push button", janela)
    with robo.passo("os arquivos da matriz e da filial escolhidos"):
        escolhe_arquivo(robo, janela, "Arquivo da Matriz", matriz)
        escolhe_arquivo(robo, janela, "Arquivo da Filial", filial)
        marcado = robo.espera("Gerar Apuração Bloco M", "check box", janela)
        if not robo.estado(marcado, robo.a.STATE_CHECKED):
            raise r.Falha("Gerar Apuração Bloco M não vem marcado")
    with robo.passo("Unificar"):
        antes = robo.janelas()
        robo.clica("Unificar", "push button", janela)
        m, _ = responde(robo, antes, "Sped Unificado com sucesso!", "OK", prazo=60)
    clica_e_some(robo, m, "OK")
    m, _ = responde(robo, antes, "Deseja abrir o caminho do arquivo", "Não")
    clica_e_some(robo, m, "Não")
    novos = set(glob.glob(os.path.join(pasta, "SPEDPISCOFINS_UNIFICADO_*.txt"))) - antes_arquivos
    if len(novos) != 1:
        raise r.Falha("o unificador deixou %d arquivos novos em %s" % (len(novos), pasta))
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    caminho = novos.pop()
    with open(caminho, "rb") as f:
        return caminho, f.read().decode("cp1252")


def confere_unificado(robo, caminho, texto, matriz, filial, inicio, fim):
    """The unified file by the guide (structure, counts) and by the unifier's rules: the head office's
    0000 for the month, both establishments' 0140, the branch's participants and items prefixed "BB",
    its C010 group, block F as F001 and F990, and block M summed and assessed again."""
    with robo.passo("o arquivo unificado lido pelo leiaute"):
        nome = os.path.basename(caminho)
        # SPEDPISCOFINS_UNIFICADO_ + the month and year + the head office's name + when it was made.
        esperado = r"SPEDPISCOFINS_UNIFICADO_%s_%d_EMPRESA TESTE LTDA_\d\d_\d\d_\d{4}_\d\d_\d\d_\d\d\.txt" % (
            MESES_ARQUIVO[inicio.month - 1], inicio.year)
        if not re.fullmatch(esperado, nome):
            raise r.Falha("o arquivo unificado se chama %s" % nome)
        u = le_efd(robo, texto, "contribuicoes")
        m, f = matriz.um("0000"), filial.um("0000")
        confere(robo, L.confere_campos, "0000", u.um("0000"), {6: L.data(inicio), 7: L.data(fim), 9: CNPJ, 8: m[7]})
        estabelecimentos = [c[3] for c in u.de("0140")]
        if estabelecimentos != [CNPJ, FILIAL]:
            raise r.Falha("0140 traz %s; a matriz e a filial são %s" % (estabelecimentos, [CNPJ, FILIAL]))
        if [c[1] for c in u.de("0150")] != ["BBC1"] or [c[1] for c in u.de("0200")] != ["BBP1"]:
            raise r.Falha("os códigos da filial não levam o prefixo BB: %s %s" % (u.de("0150"), u.de("0200")))
        if [c[1] for c in u.de("C010")] != [FILIAL]:
            raise r.Falha("C010 traz %s" % u.de("C010"))
        c100, c170 = u.um("C100"), u.um("C170")
        if c100[3] != "BBC1" or c170[2] != "BBP1" or c100[8] != filial.um("C100")[8]:
            raise r.Falha("o documento da filial não segue o seu participante e item: %s %s" % (c100, c170))
        if u.de("F001") != [["F001", "1"]] or [c[0] for c in u.linhas if c[0][0] == "F"] != ["F001", "F990"]:
            raise r.Falha("o bloco F não é F001 e F990: %s" % [c for c in u.linhas if c[0][0] == "F"])
        # Block M: the head office's empty assessment plus the branch's, assessed again: nothing to
        # deduct, so what is owed is the branch's 16,50 of PIS and 76,00 of COFINS.
        for reg, tot in (("M200", PIS), ("M600", COFINS)):
            confere(robo, L.confere_campos, reg, u.um(reg), {2: tot, 3: Decimal(0), 5: tot, 8: tot, 13: tot})
        for reg, tot in (("M210", PIS), ("M610", COFINS)):
            confere(robo, L.confere_campos, reg, u.um(reg), {2: "01", 3: Decimal(1000), 11: tot, 16: tot})
        for reg, rec, tot in (("M205", "691201", PIS), ("M605", "585601", COFINS)):
            confere(robo, L.confere_campos, reg, u.um(reg), {2: "08", 3: rec, 4: tot})
        robo.mostra_conferido(excerto(robo, "unificado-conferido.txt", u.excerto(("0000", "0140", "0150", "0200",
                                                                                    "C010", "C100", "M200", "M210",
                                                                                    "M600", "M610", "9999"))), [
            nome, "%d linhas; blocos e 9900 pelo leiaute; 9999 = %d" % (len(u.linhas), len(u.linhas)),
            "0000 da matriz: %s a %s, CNPJ %s" % (L.data(inicio), L.data(fim), CNPJ),
            "0140: %s e %s" % (CNPJ, FILIAL), "0150 BBC1, 0200 BBP1; C100 de BBC1, C170 de BBP1",
            "F001|1 e F990|2", "M200/M210 PIS 16,50; M600/M610 COFINS 76,00", "M205 691201 e M605 585601"])
        with open(os.path.join(robo.pasta, "contribuicoes-unificado.txt"), "w", encoding="utf-8") as f:
            f.write(texto)


def parte1(robo, principal):
    sped_sem_contador(robo, principal)
    p.empresa(robo, principal, contador)
    caminho, texto, inicio, fim = gera(robo, principal, "Sintegra", "Sintegra", "Sintegra")
    confere_sintegra(robo, caminho, texto, inicio, fim)
    reabre(robo, principal, "Sintegra", "Sintegra", inicio, fim)
    caminho, texto, inicio, fim = gera(robo, principal, "Sped Fiscal", "Sped Fiscal", "SpedFiscal",
                                       perguntas=(PERGUNTA_E116,))
    confere_efd(robo, caminho, texto, "fiscal", inicio, fim)
    matriz_caminho, texto, inicio, fim = gera(robo, principal, "Sped Contribuições", "Sped Contribuição",
                                              "SpedContribuicao")
    matriz = confere_efd(robo, matriz_caminho, texto, "contribuicoes", inicio, fim)
    reabre(robo, principal, "Sped Contribuições", "Sped Contribuição", inicio, fim)
    filial_caminho, filial_texto = arquivo_da_filial(robo, inicio, fim)
    filial = le_efd(robo, filial_texto, "contribuicoes")
    caminho, texto = unifica(robo, principal, matriz_caminho, filial_caminho)
    confere_unificado(robo, caminho, texto, matriz, filial, inicio, fim)
    p.grupo(robo, principal)
    # Beer's NCM is in the CEST annex under beer's (03.021.00) and draught beer's (03.023.00).
    fecha(robo, produto(robo, principal, CERVEJA, "UN", "3", "5,00", "22030000", "1.102", "5.102", cest="0302100"))
    auditoria(robo, principal)


# ---- the product register -----------------------------------------------------------------------------

def produto(robo, principal, descricao, unidade, custo, preco, ncm, cfop_entrada, cfop_saida, tipo=None, cest=None,
            barras=None, pis_entrada=r"OPERAÇÃO COM DIREITO A CRÉDITO - VINCULADA EXCLUSIVAMENTE.*",
            pis_saida="OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"):
    """Cadastro › Produtos: a product of the company in the normal regime, its ICMS taxed in full (CST
    00) at Minas Gerais' internal 18 %, saved; its window is left open on the list."""
    with robo.passo("Cadastro › Produtos: %s" % descricao):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos")
        robo.espera("Salvar", "push button", produtos)
        robo.preenche("Descrição", descricao, "text", produtos)
        lida = robo.texto(robo.acha("Descrição", "text", produtos))
        if lida != descricao:
            # Keys typed while the new window was still taking the focus land elsewhere: said, and typed again.
            print("a descrição ficou %r; digitada de novo" % lida, flush=True)
            robo.preenche("Descrição", descricao, "text", produtos)
            p.le_texto(robo, "Descrição", descricao, produtos)
        if tipo:
            robo.escolhe("Tipo", tipo, produtos)
        # The group registered first is the network's first: its code is 1, taken on Enter.
        robo.preenche("Grupo", "1", "text", produtos)
        robo.tecla("Return")
        p.le_texto(robo, "Descrição do grupo", "BEBIDAS", produtos)
        robo.escolhe("Un. Entrada", re.compile(unidade), produtos)
        robo.escolhe("Un. Saída", re.compile(unidade), produtos)
        robo.preenche("Custo", custo, "text", produtos)
        robo.preenche("Preço Venda", preco, "text", produtos)
        robo.tecla("Tab")
        if barras:
            robo.preenche("Cód. Barras", barras, "text", produtos)
            robo.tecla("Tab")
    with robo.passo("%s: os dados contábeis" % descricao):
        robo.clica("Contábeis", "page tab", produtos)
        antes = robo.janelas()
        robo.preenche("NCM", ncm, "text", produtos)
        robo.tecla("Tab")
        if cest:
            # An NCM the CEST annex lists under several codes offers them, in a look-up, to pick one.
            pesquisa = robo.espera_janela_nova(antes, prazo=30)
            robo.clica(robo.espera(cest, "table cell", pesquisa, prazo=30))
            robo.clica("Confirmar", "push button", pesquisa)
            robo.espera_sumir(pesquisa)
        robo.escolhe("CFOP Entrada", re.compile(re.escape(cfop_entrada) + ".*"), produtos)
        robo.escolhe("CFOP Saída", re.compile(re.escape(cfop_saida) + ".*"), produtos)
        robo.escolhe("Origem Entrada", "0 - NACIONAL", produtos)
        robo.escolhe("Origem Saída", "0 - NACIONAL", produtos)
        robo.escolhe("CST Entrada", "TRIBUTADA INTEGRALMENTE", produtos)
        robo.escolhe("CST Saída", "TRIBUTADA INTEGRALMENTE", produtos)
        robo.preenche("Aliq. ICMS", "18,00", "text", produtos)
        robo.preenche("% Red. Base Cálculo", "0", "text", produtos)
        robo.escolhe("CST PIS Entrada", re.compile(pis_entrada), produtos)
        robo.escolhe("CST COFINS Entrada", re.compile(pis_entrada), produtos)
        robo.escolhe("CST PIS Saída", pis_saida, produtos)
        robo.escolhe("CST COFINS Saída", pis_saida, produtos)
        robo.tecla("Tab")
    with robo.passo("%s salvo" % descricao):
        p.salva(robo, produtos, "Produtos")
        robo.espera(descricao, "table cell", produtos, prazo=30)
    return produtos


def fecha(robo, janela):
    robo.tecla("Escape")
    robo.espera_sumir(janela)


# ---- the tax-code audit -------------------------------------------------------------------------------

# The service's rule for the product (its stand-in answers every product with it: a
# canned beer's): ICMS charged before by substitution (CST 060, kept as 60), 18 % at the point of sale,
# CFOP 1.403 in and 5.405 out, PIS/COFINS 70 on purchases and 04 on sales (single-phase, resold at zero).
REGRA = {"CST Saída": "ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA", "CFOP Entrada": "1.403",
         "CFOP Saída": "5.405", "Aliq. ICMS": "18,00", "NCM": "22030000", "% Red. Base Cálculo": "0,00",
         "CST PIS Entrada": "OPERAÇÃO DE AQUISIÇÃO SEM DIREITO A CRÉDITO",
         "CST COFINS Entrada": "OPERAÇÃO DE AQUISIÇÃO SEM DIREITO A CRÉDITO",
         "CST PIS Saída": "OPERAÇÃO TRIBUTÁVEL MONOFÁSICA - REVENDA A ALÍQUOTA ZERO",
         "CST COFINS Saída": "OPERAÇÃO TRIBUTÁVEL MONOFÁSICA - REVENDA A ALÍQUOTA ZERO"}
CERVEJA = "CERVEJA PILSEN LATA 350ML"


def auditoria(robo, principal):
    """Utilitários › Auditoria de Tributação: every product searched and selected, the audit run against
    the service, the product told apart from the service's rule (CST 00 against 60, CFOP 1.102 against
    1.403), marked and updated with the service's values; the grid then reads it compatible."""
    with robo.passo("Utilitários › Auditoria de Tributação"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Auditoria de Tributação", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Auditoria de Tributação dos Produtos":
            raise r.Falha("Auditoria de Tributação abriu %r" % robo.nome_de(janela))
        robo.clica("Todos", "radio button", janela)
        robo.clica("Pesquisar", "push button", janela)
        robo.espera(CERVEJA, "table cell", janela, prazo=30)
        robo.clica(">>", "push button", janela)
        robo.espera("Total Registros:  1", "label", janela)
    with robo.passo("a consulta da auditoria"):
        antes = robo.janelas()
        robo.clica("Realizar Consulta auditoria", "push button", janela)
        p.ate_que(robo, antes, lambda: robo.acha("Pesquisar mais produtos", "push button", janela) is not None,
                  "a consulta", "a auditoria não mostrou o resultado", prazo=60)
        celulas = [robo.nome_de(c) for c in robo.todos(janela, "table cell")]
        # Incompatible: the product's own CST 00 and CFOP 1.102 beside the service's 60 and 1.403.
        if celulas[1:8] != ["\u2716", "1", "", CERVEJA, "00", "60", "18,00 %"] or "1.403" not in celulas:
            raise r.Falha("a auditoria mostra %r" % celulas)
    with robo.passo("os dados do serviço gravados no produto"):
        robo.clica("Marcar Todos", "push button", janela)
        antes = robo.janelas()
        robo.clica("Atualizar Marcados", "push button", janela)
        m, _ = responde(robo, antes, "Deseja realmente atualizar os registros marcados", "Sim")
        clica_e_some(robo, m, "Sim")
        m, _ = responde(robo, antes, "Produto atualizado com sucesso!", "OK", prazo=60)
        clica_e_some(robo, m, "OK")
        fim = time.monotonic() + 20
        while "\u2714" not in [robo.nome_de(c) for c in robo.todos(janela, "table cell")]:
            if time.monotonic() > fim:
                raise r.Falha("a auditoria não passou a ler o produto compatível")
            time.sleep(0.3)
    fecha(robo, janela)
    with robo.passo("o produto com a regra do serviço"):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Produtos", "push button", principal)
        produtos = robo.espera_janela_nova(antes)
        robo.preenche("Descrição", "CERVEJA", "text", produtos)
        robo.tecla("Return")
        robo.clica(robo.espera(CERVEJA, "table cell", produtos, prazo=30))
        robo.clica("Alterar", "push button", produtos)
        robo.espera("Salvar", "push button", produtos)
        robo.clica("Contábeis", "page tab", produtos)
        robo.espera("NCM", "text", produtos)
        for campo, esperado in REGRA.items():
            o = robo.acha(campo, "text", produtos) or robo.ao_lado(campo, "combo box", produtos)
            lido = robo.texto(o) if robo.papel(o) == "text" else robo.nome_de(o)
            # A national table's list shows its item's code before its name ("60 - ICMS COBRADO ...").
            if robo.papel(o) != "text":
                lido = re.sub(r"^[0-9A-Za-z.]+ - ", "", lido)
            if lido.strip() != esperado:
                raise r.Falha("o produto tem %s %r; o serviço deu %r" % (campo, lido, esperado))
    antes = robo.janelas()
    robo.clica("Cancelar", "push button", produtos)
    m, _ = responde(robo, antes, "Deseja cancelar a operação", "Sim")
    clica_e_some(robo, m, "Sim")
    fecha(robo, produtos)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    if robo.parte == 1:
        parte1(robo, principal)
    else:
        parte2(robo, principal)


# ---- part 2 --------------------------------------------------------------------------------------------

def venda_autorizada(robo, principal):
    """The main road's sale, the company now in the normal regime: customer, salesperson, stock place,
    group and product (CST 00 at 18 %), the order billed on the default term, its title received in
    cash, and its NF-e authorised by the local authority. Returns the protocol."""
    p.cliente(robo, principal)
    p.vendedor(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    # Roasted coffee's NCM offers its CESTs: the ground coffee's of packs up to 2 kg.
    produtos = produto(robo, principal, "CAFE TORRADO ROBO", "KG", "800", "1.234,56", "09012100", "1.102", "5.102",
                       cest="1709600")
    p.primeiro_estoque(robo, produtos)
    fecha(robo, produtos)
    pedidos = p.pedido(robo, principal)
    p.faturamento(robo, pedidos)
    fecha(robo, pedidos)
    p.cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")
    p.configuracao_recebimento(robo, principal)
    p.prazo(robo, principal)
    recebimento = p.faturar(robo, principal)
    p.recebe_a_prazo(robo, recebimento)
    pedidos = robo.acha("Emissão de Pedido", None)
    if pedidos is not None:
        fecha(robo, pedidos)
    p.titulo_recebido(robo, principal)
    p.certificado(robo, principal)
    nfe = p.nfe_do_pedido(robo, principal)
    protocolo = p.nfe_enviada(robo, nfe)
    fecha(robo, nfe)
    pedidos = robo.acha("Emissão de Pedido", None)
    if pedidos is not None:
        fecha(robo, pedidos)
    return protocolo


# The asset: a bakery oven, its EAN-13 check digit by GS1's rule, bought from a supplier of Belo
# Horizonte for R$ 12.000,00 with 18 % of ICMS (2.160,00), the CIAP's credit in 48 monthly parcels.
BARRAS_FORNO = nf.gtin13("789100000002")
FORNO = "FORNO DE PADARIA A GAS"
FORNECEDOR = dict(cnpj=nf.digito_cnpj("445556660001"), xNome="EQUIPAMENTOS DE PADARIA LTDA",
                  xFant="EQUIPAMENTOS DE PADARIA", xLgr="AVENIDA DO CONTORNO", nro="5000", xBairro="CENTRO",
                  cMun="3106200", xMun="BELO HORIZONTE", CEP="30110000", fone="3132221111", IE=IE_FILIAL)
EMPRESA = dict(cnpj=CNPJ, xNome="EMPRESA TESTE LTDA", xLgr="RUA DA BAHIA", nro="1200", xBairro="CENTRO",
               cMun="3163201", xMun="SAO JOSE DO ALEGRE")
ITENS_FORNO = [dict(cProd="FPG-900", cEAN=BARRAS_FORNO, xProd="FORNO DE PADARIA A GAS 900", NCM="84172000",
                    CFOP="5102", uCom="UN", qCom="1.0000", vUnCom="12000.0000")]
NOTA_FORNO = 9001
ICMS_FORNO = Decimal("2160.00")
PARCELA = (ICMS_FORNO / 48).quantize(Decimal("0.01"))  # 45,00 a month


def nota_do_forno(robo, principal, arquivo, chave):
    """The supplier's NF-e imported in Nota Fiscal (Mod 01 - 55) › Insere › Importar XML: the item found
    by its barcode, the note entered as a purchase for the fixed assets (CFOP 1.551) and saved."""
    with robo.passo("Documentos Fiscais › Nota Fiscal (Mod 01 - 55): Importar XML"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica(re.compile(r"Nota Fiscal\s+\(Mod 01 - 55\)"), "push button", principal)
        notas = robo.espera_janela_nova(antes)
        robo.menu("Insere", "Importar XML", notas)
        escolha = robo.espera("Selecione a NFE", "dialog", prazo=30)
        robo.preenche("Nome do arquivo:", arquivo, "text", escolha)
        robo.tecla("Return")
        robo.espera_sumir(escolha)
        p.le_texto(robo, "Nome do Fornecedor", FORNECEDOR["xFant"], notas, prazo=60)
        robo.clica("Dados do item", "page tab", notas)
        robo.espera(FORNO, "table cell", notas, prazo=30)
    with robo.passo("a nota do forno como compra para o ativo"):
        robo.clica("Dados da Nota Fiscal", "page tab", notas)
        robo.escolhe("CFOP", re.compile(r"1\.551.*"), notas)
        p.le_texto(robo, "Número NF", str(NOTA_FORNO), notas)
        p.le_texto(robo, "Chave da NF", chave, notas)
    with robo.passo("a nota do forno salva"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", notas)
        p.ate_que(robo, antes, lambda: robo.acha(str(NOTA_FORNO), "table cell", notas) is not None, "Salvar",
                  "a lista de notas de entrada não mostra a nota %d" % NOTA_FORNO, prazo=60)
        robo.espera("R$ 12.000,00", "table cell", notas)
    fecha(robo, notas)


# The accounting chart of the month: the cash, the freight expense and the machines the oven is booked
# in, each with the accountant's own code (the one the accounting text file names).
CONTAS_CONTABEIS = [
    dict(codigo="1.1.1.01", descricao="CAIXA GERAL", tipo="Débito", natureza="01 - Contas de ativo", contador="11"),
    dict(codigo="1.2.3.01", descricao="MAQUINAS E EQUIPAMENTOS", tipo="Débito", natureza="01 - Contas de ativo",
         contador="123"),
    dict(codigo="3.1.1.01", descricao="DESPESAS COM FRETES", tipo="Débito", natureza="04 - Contas de resultado",
         contador="311"),
]


def plano_contabil(robo, principal):
    """Cadastro › Plano de Contas Contábil: the month's three analytic accounts, level 4."""
    with robo.passo("Cadastro › Plano de Contas Contábil"):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Plano de Contas Contábil", "push button", principal)
        janela = robo.espera_janela_nova(antes)
    for c in CONTAS_CONTABEIS:
        with robo.passo("a conta contábil %s" % c["codigo"]):
            robo.clica("Inserir", "push button", janela)
            robo.espera("Salvar", "push button", janela)
            robo.preenche("Código", c["codigo"], "text", janela)
            robo.preenche("Nível", "4", "text", janela)
            robo.preenche("Descrição", c["descricao"], "text", janela)
            robo.escolhe("Tipo Operação", c["tipo"], janela)
            robo.escolhe("Natureza Operação", c["natureza"], janela)
            robo.preenche("Plano contas Contador (chamada)", c["contador"], "text", janela)
            p.salva(robo, janela, "Plano de Contas Contábil")
            robo.espera(c["descricao"], "table cell", janela, prazo=30)
    fecha(robo, janela)


def frete_no_plano(robo, principal):
    """Cadastro › Plano de Contas: the freight account of the company's starting chart (2.01.002 FRETES)
    linked to the accounting chart, its debit the freight expense and its credit the cash."""
    with robo.passo("Cadastro › Plano de Contas: 2.01.002 FRETES"):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Plano de Contas", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        for ramo in (re.compile(r"2 - PAGAMENTOS"), re.compile(r"2\.01 - COMPRA DE MERCADORIAS.*")):
            robo.clica(robo.espera(ramo, None, janela, prazo=30))
            robo.tecla("Right")
        robo.clica(robo.espera(re.compile(r"2\.01\.002 - FRETES"), None, janela, prazo=30))
        robo.clica(re.compile("&?Alterar"), "push button", janela)
        robo.espera("Integração Contábil", "panel", janela, prazo=30)
    with robo.passo("as contas contábeis do frete"):
        for legenda, codigo, nome in (("Conta Débito", "3.1.1.01", "DESPESAS COM FRETES"),
                                      ("Conta Crédito", "1.1.1.01", "CAIXA GERAL")):
            p.codigo_ao_lado(robo, legenda, codigo, nome, janela)
    with robo.passo("o plano de contas salvo"):
        antes = robo.janelas()
        robo.clica(re.compile("&?Salvar"), "push button", janela)
        p.ate_que(robo, antes, lambda: robo.acha("Integração Contábil", "panel", janela) is None, "Salvar",
                  "o plano de contas não voltou à árvore", prazo=30)
    fecha(robo, janela)


FRETE = dict(descricao="FRETE DA COMPRA DO FORNO", valor="150,00")


def movimento_do_frete(robo, principal):
    """Financeiro › Movimento de Contas: the freight of the oven paid from the cash account, under the
    freight account."""
    with robo.passo("Financeiro › Movimento de Contas: o frete"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Movimento de Contas", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        robo.clica("Inserir", "push button", janela)
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o frete digitado"):
        robo.preenche("Descrição", FRETE["descricao"], "text", janela)
        robo.escolhe("Conta", "CAIXA LOJA", janela)
        robo.clica("Saída", "radio button", janela)
        robo.preenche("Valor", FRETE["valor"], "text", janela)
        # The company's starting chart: 2 PAGAMENTOS › 2.01 COMPRA DE MERCADORIAS › 2.01.002 FRETES.
        p.escolhe_plano(robo, janela, "Plano de Contas", (re.compile(r"2 - PAGAMENTOS"),
                                                          re.compile(r"2\.01 - COMPRA DE MERCADORIAS.*")),
                        re.compile(r"2\.01\.002 - FRETES"), "FRETES")
        robo.escolhe("Centro de Custo", "VENDAS", janela)
    with robo.passo("o frete salvo"):
        p.salva(robo, janela, "Movimento de Contas")
        robo.espera(FRETE["descricao"], "table cell", janela, prazo=30)
    fecha(robo, janela)


# ---- CIAP ------------------------------------------------------------------------------------------------

def digita_ao_lado(robo, legenda, texto, janela, enter=False):
    editor = robo.ao_lado(legenda, "text", janela)
    if editor is None:
        raise r.Falha("não há campo ao lado de %r" % legenda)
    robo.foca(editor)
    robo.tecla("ctrl+a", "BackSpace")
    robo.escreve(texto)
    if enter:
        robo.tecla("Return")
    return editor


FUNCAO_FORNO = "PRODUÇÃO DE PÃES"
DESC_AJUSTE = "CIAP DO FORNO DE PADARIA"


def ciap(robo, principal):
    """Documentos Fiscais › Arquivos › Ciap: the oven's entry, a ready asset (Imobilizado Pronto) of the
    production cost centre, booked in the machines account, its monthly credit under Minas Gerais'
    adjustment code; its item the oven's note item, whose CIAP value is the note's ICMS of the oven."""
    with robo.passo("Documentos Fiscais › Arquivos › Ciap"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Ciap", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Ciap":
            raise r.Falha("Ciap abriu %r" % robo.nome_de(janela))
        robo.clica(re.compile("&?Inserir"), "push button", janela)
        robo.espera(re.compile("&?Salvar"), "push button", janela)
    with robo.passo("os dados do ativo imobilizado"):
        # The oven is the company's second product: code 2, looked up on Enter.
        digita_ao_lado(robo, "Ativo Imobilizado", "2", janela, enter=True)
        p.espera_texto(robo, FORNO, janela)
        digita_ao_lado(robo, "Função", FUNCAO_FORNO, janela)
        robo.escolhe("Centro de Custo", "VENDAS", janela)
        digita_ao_lado(robo, "Plano de Contas Contábil", "1.2.3.01", janela, enter=True)
        p.espera_texto(robo, "MAQUINAS E EQUIPAMENTOS", janela)
        antes = robo.janelas()
        robo.clica(robo.ao_lado("Código de Ajuste de apuração - E111", "push button", janela))
        pesquisa = robo.espera_janela_nova(antes, prazo=30)
        # The look-up opens empty, its search field focused: the code typed, searched, its row chosen.
        robo.espera("Pesquisar", "push button", pesquisa, prazo=30)
        robo.escreve("MG029999")
        robo.clica("Pesquisar", "push button", pesquisa)
        robo.clica(robo.espera("MG029999", "table cell", pesquisa, prazo=30), duplo=True)
        robo.espera_sumir(pesquisa)
        p.espera_texto(robo, "MG029999", janela)
        digita_ao_lado(robo, "Descrição Complementar - E111", DESC_AJUSTE, janela)
    with robo.passo("o item da nota do forno"):
        robo.clica("Adicionar Ativos", "push button", janela)
        digita_ao_lado(robo, "Número Nota", str(NOTA_FORNO), janela)
        robo.clica(p.mais_abaixo(robo, janela, "Pesquisar"))
        robo.espera(FORNO, "table cell", janela, prazo=30)
        # The note's ICMS of the oven, 18 % of R$ 12.000,00, typed as the item's CIAP value: the cell
        # right of the item's ICMS on its row (marked, code, description, ICMS of the item, CIAP value).
        icms = robo.espera("R$ 2.160,00", "table cell", janela)
        celulas = robo.todos(janela, "table cell", lambda o: robo.visivel(o))
        i = next(k for k, c in enumerate(celulas) if robo.nome_de(c) == "R$ 2.160,00")
        robo.clica(celulas[i + 1])
        robo.tecla("F2")
        time.sleep(0.5)
        robo.tecla("ctrl+a", "BackSpace")
        robo.escreve("2160,00")
        robo.tecla("Return")
    with robo.passo("o valor do CIAP digitado"):
        fim_espera = time.monotonic() + 10
        while [robo.nome_de(c) for c in robo.todos(janela, "table cell", lambda o: robo.visivel(o))].count(
                "R$ 2.160,00") < 2:
            if time.monotonic() > fim_espera:
                raise r.Falha("o valor do CIAP não ficou na grade: %r" % [
                    robo.nome_de(c) for c in robo.todos(janela, "table cell", lambda o: robo.visivel(o))])
            time.sleep(0.3)
        robo.clica("Marcar Todos", "push button", janela)
        antes = robo.janelas()
        robo.clica(p.mais_abaixo(robo, janela, "Salvar"))
        m, _ = responde(robo, antes, "Deseja realmente confirmar a operação", "Sim")
        clica_e_some(robo, m, "Sim")
        robo.espera("Adicionar Ativos", "push button", janela, prazo=20)
        robo.espera(re.compile(r"(R\$ )?2\.160,00"), "table cell", janela, prazo=20)
        robo.espera(re.compile(r"(R\$ )?2\.160,00"), "label", janela, prazo=20)
    with robo.passo("a entrada do CIAP salva"):
        antes = robo.janelas()
        robo.clica(re.compile("&?Salvar"), "push button", janela)
        p.ate_que(robo, antes, lambda: robo.acha(re.compile("&?Inserir"), "push button", janela) is not None,
                  "Salvar", "o CIAP não voltou à lista", prazo=30)
        robo.espera(FORNO, "table cell", janela, prazo=30)
        robo.espera("Imob. Pronto", "table cell", janela)
        robo.espera(re.compile(r"(R\$ )?2\.160,00"), "table cell", janela)
    fecha(robo, janela)


# ---- the accounting exports -----------------------------------------------------------------------------

TIPOS_CONTABEIS = {"duplicatas": "Duplicatas (Excel)", "automatico": "Lançamento automático (Excel)",
                   "texto": "Plano de contas (Texto)"}


def exporta_contabil(robo, principal, tipo):
    """Utilitários › Dados Contábeis: the type chosen for today's period, Gerar; the message names the
    file written under the install's Exportacao folder. The text file is one account's: "Conta" is
    ticked on the cash account."""
    with robo.passo("Utilitários › Dados Contábeis: %s" % TIPOS_CONTABEIS[tipo]):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Dados Contábeis", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Exporta Arquivo Contábil":
            raise r.Falha("Dados Contábeis abriu %r" % robo.nome_de(janela))
        robo.clica(TIPOS_CONTABEIS[tipo], "radio button", janela)
        if tipo == "texto":
            robo.clica("Conta", "check box", janela)
            robo.escolhe("CAIXA LOJA", "CAIXA LOJA", janela)
        antes = robo.janelas()
        robo.clica("Gerar", "push button", janela)
        m, lido = responde(robo, antes, "Arquivo Gerado com Sucesso!", "OK", prazo=60)
        caminho = re.search(r"(/\S.*\.(xls|txt))", lido).group(1)
        if not os.path.isfile(caminho):
            raise r.Falha("a mensagem nomeia %s, que não existe" % caminho)
        if not os.path.dirname(os.path.realpath(caminho)) == os.path.realpath(
                os.path.join(robo.inst.raiz, "Arquivos", "Exportacao")):
            raise r.Falha("o arquivo não está na pasta Exportacao da instalação: %s" % caminho)
    clica_e_some(robo, m, "OK")
    fecha(robo, janela)
    return caminho


def forno(robo, principal):
    """The oven in the product register: an asset (register 0200's type 08), found by its barcode when
    its note is imported, bought under CFOP 1.551."""
    produtos = produto(robo, principal, FORNO, "UN", "12000", "12.000,00", "84172000", "1.551", "5.551",
                       tipo=re.compile(r".*ATIVO IMOBILIZADO.*"), barras=BARRAS_FORNO)
    fecha(robo, produtos)


def xml_do_forno(robo, hoje):
    """The supplier's authorised NF-e of the oven, issued today (Brasília) a little before now."""
    agora = datetime.datetime.now(BRASILIA).replace(microsecond=0)
    emissao = max(agora - datetime.timedelta(hours=1), datetime.datetime.combine(hoje, datetime.time(0, 0, 1),
                                                                                  BRASILIA))
    pasta = os.path.join(robo.pasta, "forno")
    os.makedirs(pasta, exist_ok=True)
    itens = [dict(i) for i in ITENS_FORNO]
    arquivo, chave, _ = nf.nota(pasta, FORNECEDOR, EMPRESA, itens, NOTA_FORNO, emissao, codigo="87654321")
    if itens[0]["vICMS"] != ICMS_FORNO:
        raise r.Falha("a nota do forno traz ICMS %s; a compra tem %s" % (itens[0]["vICMS"], ICMS_FORNO))
    return arquivo, chave


# ---- the month's SPED Fiscal: block G ---------------------------------------------------------------

def confere_bloco_g(robo, caminho, texto, inicio, fim, chave, hoje):
    """The asset's month by the Guia Prático: its note's entry as G125 "IM" (a single asset's entry) of
    2.160,00 in parcel 1 of 48 (45,00), with G130/G140 its note and item; 0300/0305 the asset's register
    and 0500/0600 the accounting account and cost centre it names. The month's one sale was authorised
    in the homologation environment, which gives a document no fiscal value, so the file has no output:
    G110's taxed and total outputs are 0, its index 0 and the month appropriates nothing, so no E111 of
    the asset is written and E110 has no other credits."""
    with robo.passo("o SPED Fiscal do mês: o bloco G do forno"):
        efd = le_efd(robo, texto, "fiscal")
        participantes = {c[4]: c[1] for c in efd.de("0150")}
        if FORNECEDOR["cnpj"] not in participantes:
            raise r.Falha("0150 não traz o fornecedor do forno %s" % FORNECEDOR["cnpj"])
        itens = [c for c in efd.de("0200") if c[2] == FORNO]
        if len(itens) != 1:
            raise r.Falha("0200 traz %d itens %r" % (len(itens), FORNO))
        L.confere_campos("0200", itens[0], {4: BARRAS_FORNO, 7: "08", 8: "84172000"})
        bem = efd.um("0300")
        L.confere_campos("0300", bem, {3: "1", 4: FORNO, 6: "1.2.3.01", 7: "48"})
        L.confere_campos("0305", efd.um("0305"), {3: FUNCAO_FORNO})
        conta = [c for c in efd.de("0500") if c[5] == "1.2.3.01"]
        if len(conta) != 1:
            raise r.Falha("0500 não traz a conta 1.2.3.01 do bem: %r" % efd.de("0500"))
        L.confere_campos("0500", conta[0], {3: "01", 4: "A", 5: "4", 7: "MAQUINAS E EQUIPAMENTOS"})
        centro = efd.um("0305")[1]
        if [c[3] for c in efd.de("0600") if c[2] == centro] != ["VENDAS"]:
            raise r.Falha("0600 não traz o centro de custo %r do bem: %r" % (centro, efd.de("0600")))
        saidas = [c for c in efd.de("C100") if c[1] == "1"]
        if saidas:
            raise r.Falha("a venda de homologação foi escriturada: %r" % saidas)
        L.confere_campos("C100", efd.um("C100"), {2: "0", 3: "1", 5: "55", 8: str(NOTA_FORNO), 9: chave,
                                                  21: Decimal(0), 22: Decimal(0)})
        # The oven's ICMS is credited through the CIAP alone ("enfoque do declarante"): its note's
        # lines carry none of it.
        L.confere_campos("C190", efd.um("C190"), {3: "1551", 6: Decimal(0), 7: Decimal(0)})
        L.confere_campos("G110", efd.um("G110"), {2: L.data(inicio), 3: L.data(fim), 4: Decimal(0), 5: PARCELA,
                                                  6: Decimal(0), 7: Decimal(0), 8: Decimal(0), 9: Decimal(0),
                                                  10: Decimal(0)})
        L.confere_campos("G125", efd.um("G125"), {2: bem[1], 3: L.data(hoje), 4: "IM", 5: ICMS_FORNO, 6: Decimal(0),
                                                  7: Decimal(0), 8: Decimal(0), 9: "1", 10: PARCELA})
        L.confere_campos("G130", efd.um("G130"), {2: "1", 3: participantes[FORNECEDOR["cnpj"]], 4: "55", 5: "1",
                                                  6: str(NOTA_FORNO), 7: chave, 8: L.data(hoje)})
        L.confere_campos("G140", efd.um("G140"), {2: "1", 3: itens[0][1], 4: Decimal(1), 5: "UN",
                                                  6: ICMS_FORNO})
        if [c for c in efd.de("E111") if c[1] == "MG029999"]:
            raise r.Falha("E111 traz o ajuste do CIAP num mês sem saídas: %r" % efd.de("E111"))
        L.confere_campos("E110", efd.um("E110"), {8: Decimal(0)})
        robo.mostra_conferido(excerto(robo, "fiscal-mes-conferido.txt",
                                      efd.excerto(["0300", "0305", "0500", "0600", "C100", "G", "E110"])), [
            "0200 %s: tipo 08, NCM 84172000, código de barras %s" % (FORNO, BARRAS_FORNO),
            "0300: bem, conta 1.2.3.01, 48 parcelas; 0305 %s; 0600 VENDAS" % FUNCAO_FORNO,
            "C100: só a nota %d do forno (a venda de homologação não tem valor fiscal)" % NOTA_FORNO,
            "G110: saldo inicial 0, parcelas %s, saídas 0, índice 0, crédito 0" % L.valor(PARCELA),
            "G125 IM %s: ICMS %s, parcela 1 de %s" % (L.data(hoje), L.valor(ICMS_FORNO), L.valor(PARCELA)),
            "G130 nota %d, chave %s; G140 item 1, ICMS %s" % (NOTA_FORNO, chave, L.valor(ICMS_FORNO)),
            "sem E111 MG029999; E110 sem outros créditos"])
        with open(os.path.join(robo.pasta, "fiscal-mes.txt"), "w", encoding="utf-8") as f:
            f.write(texto)


# The sale of the month: 1,5 kg of the coffee at R$ 1.234,56.
VENDA = Decimal("1851.84")


# ---- the accounting exports read back ---------------------------------------------------------------

COLUNAS_DUPLICATAS = ["NOTA_NUMERO", "NOTA_DATA_ESCRITURACAO", "NOTA_MODELO", "DUPLICATA_NUMERO", "DUPLICATA_VALOR",
                      "DUPLICATA_OBSERVACAO", "DUPLICATA_DATA_VENCIMENTO", "DUPLICATA_CPF_CNPJ_PARTICIPANTE",
                      "DUPLICATA_NOME_PARTICIPANTE", "NOTA_SERIE", "DUPLICATA_FORMA_PAGAMENTO", "DUPLICATA_LANC_AUTO",
                      "DUPLICATA_CENTRO_DE_CUSTO"]
COLUNAS_AUTOMATICO = ["DUPLICATA_TIPO_MOVIMENTO", "DUPLICATA_NUMERO", "DUPLICATA_VALOR", "DUPLICATA_DATA",
                      "DUPLICATA_DATA_VENCIMENTO", "DUPLICATA_CPF_CNPJ_PARTICIPANTE", "BAIXA_TIPO", "BAIXA_DATA",
                      "BAIXA_DATA_CONTABIL", "BAIXA_VALOR", "BAIXA_OBSERVACAO", "BAIXA_LANC_AUTO",
                      "BAIXA_VALOR_LANC_AUTO", "BAIXA_LANC_AUTO_JUROS", "BAIXA_VALOR_JUROS", "BAIXA_LANC_AUTO_IOF",
                      "BAIXA_VALOR_IOF", "BAIXA_LANC_AUTO_DESCONTO", "BAIXA_VALOR_DESCONTO", "BAIXA_CENTRO_DE_CUSTO"]


def linha_da_planilha(robo, caminho, colunas, onde):
    """The sheet read by [MS-XLS]: its header row the columns in the accountant's order, and the one row
    for which `onde(row as a dict)` holds."""
    try:
        tabela, _ = L.le_xls(caminho)
    except L.Erro as e:
        raise r.Falha("%s: %s" % (os.path.basename(caminho), e))
    if not tabela or tabela[0] != colunas:
        raise r.Falha("%s: o cabeçalho é %r" % (os.path.basename(caminho), tabela[0] if tabela else None))
    linhas = [dict(zip(colunas, l)) for l in tabela[1:]]
    achadas = [l for l in linhas if onde(l)]
    if len(achadas) != 1:
        raise r.Falha("%s: esperava uma linha do título do pedido; há %r" % (os.path.basename(caminho), linhas))
    return achadas[0]


def confere_contabeis(robo, principal, hoje):
    """Utilitários › Dados Contábeis for today: the order's title in the duplicates sheet (1.851,84,
    due in 30 days, the customer's), its write-off in cash in the automatic postings, and the freight in
    the cash account's text file, its credit the cash's accountant code 11 and its debit the freight
    expense's 311, by the accountant's import layout."""
    duplicatas = exporta_contabil(robo, principal, "duplicatas")
    automatico = exporta_contabil(robo, principal, "automatico")
    texto = exporta_contabil(robo, principal, "texto")
    with robo.passo("os arquivos contábeis lidos pelos seus leiautes"):
        vencimento = hoje + datetime.timedelta(days=30)
        d = linha_da_planilha(robo, duplicatas, COLUNAS_DUPLICATAS,
                              lambda l: l["DUPLICATA_NOME_PARTICIPANTE"] == "CLIENTE ROBO LTDA")
        if Decimal(str(d["DUPLICATA_VALOR"])).quantize(Decimal("0.01")) != VENDA or \
                L.data_excel(d["DUPLICATA_DATA_VENCIMENTO"]) != vencimento:
            raise r.Falha("a duplicata do pedido: %r" % d)
        a = linha_da_planilha(robo, automatico, COLUNAS_AUTOMATICO,
                              lambda l: l["DUPLICATA_NUMERO"] == d["DUPLICATA_NUMERO"])
        if Decimal(str(a["BAIXA_VALOR"])).quantize(Decimal("0.01")) != VENDA or \
                L.data_excel(a["BAIXA_DATA"]) != hoje:
            raise r.Falha("a baixa do título do pedido: %r" % a)
        with open(texto, "rb") as f:
            bruto = f.read().decode("cp1252")
        linhas = [l for l in bruto.split("\r\n") if l]
        if not bruto.endswith("\r\n") or "\n" in bruto.replace("\r\n", ""):
            raise r.Falha("o arquivo texto não tem as linhas terminadas por CR LF: %r" % bruto)
        for l in linhas:
            if not re.fullmatch(r'"[^"]*"(,"[^"]*"){7}', l):
                raise r.Falha("a linha não tem oito campos entre aspas: %r" % l)
        frete = '"","11","311","%s","150","","%s",""' % (hoje.strftime("%d/%m/%Y"), FRETE["descricao"])
        if frete not in linhas:
            raise r.Falha("o arquivo texto não traz o frete %s: %r" % (frete, linhas))
        robo.mostra_conferido(texto, [
            "%s: as 13 colunas; %s %s, vencimento %s" % (os.path.basename(duplicatas), d["DUPLICATA_NUMERO"],
                                                        L.valor(VENDA), vencimento.strftime("%d/%m/%Y")),
            "%s: as 20 colunas; baixa de %s em %s" % (os.path.basename(automatico), L.valor(VENDA),
                                                    hoje.strftime("%d/%m/%Y")),
            "%s: oito campos entre aspas, CR LF; %s" % (os.path.basename(texto), frete)])


# ---- the monthly package mailed to the accountant ---------------------------------------------------

def marca_documento(robo, janela, nome):
    item = robo.espera(nome, "list item", janela)
    if not robo.estado(item, robo.a.STATE_CHECKED):
        robo.clica(item)
        robo.tecla("space")
    fim = time.monotonic() + 5
    while not robo.estado(item, robo.a.STATE_CHECKED):
        if time.monotonic() > fim:
            raise r.Falha("o documento %r não ficou marcado" % robo.nome_de(item))
        time.sleep(0.2)


def pacote(robo, principal, inicio):
    """Documentos Fiscais › Arquivos › Resumo Mensal: this month's NF-e and notes taken, to be mailed to
    the accountant. The package takes the documents of the NFC-e configuration's environment, production
    on this install (no window sets it), while the month's sale is of homologation, the only environment
    the local authority answers: the program says the month has no XML to send, as a warning, and no mail
    reaches the local mail sink."""
    correio = os.path.join(robo.inst.raiz, "Servidor", "correio")
    antes_correio = set(glob.glob(os.path.join(correio, "*.eml")))
    with robo.passo("Documentos Fiscais › Arquivos › Resumo Mensal"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Resumo Mensal", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Fechamento Mensal":
            raise r.Falha("Resumo Mensal abriu %r" % robo.nome_de(janela))
        escolhe_mes(robo, janela, inicio)
        robo.clica("Email", "radio button", janela)
        robo.clica("Contador", "radio button", janela)
        for d in (re.compile(r"NFe\s*"), "Notas Entrada"):
            marca_documento(robo, janela, d)
    # The step is named by what its screenshot shows: the warning, no package.
    with robo.passo("o pacote para o contador: aviso de que o mês não tem XML de produção"):
        antes = robo.janelas()
        robo.clica("Gerar", "push button", janela)
        limite = time.monotonic() + 60
        while robo.visivel(janela):
            m = p.mensagens(robo, antes)
            if m:
                raise r.Falha("Fechamento Mensal: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > limite:
                raise r.Falha("Fechamento Mensal não fechou depois de Gerar")
            time.sleep(0.3)
        rotulo, _ = balao(robo, r"Não há Arquivos XML para o período informado", prazo=120)
        novos = set(glob.glob(os.path.join(correio, "*.eml"))) - antes_correio
        if novos:
            raise r.Falha("um pacote sem documentos foi enviado: %s" % sorted(novos))
    fecha_balao(robo, rotulo)


def parte2(robo, principal):
    p.empresa(robo, principal, lambda robo, janela: contador(robo, janela, pela_metade=False))
    venda_autorizada(robo, principal)
    hoje = datetime.datetime.now(BRASILIA).date()
    plano_contabil(robo, principal)
    frete_no_plano(robo, principal)
    movimento_do_frete(robo, principal)
    forno(robo, principal)
    arquivo, chave = xml_do_forno(robo, hoje)
    nota_do_forno(robo, principal, arquivo, chave)
    ciap(robo, principal)
    caminho, texto, inicio, fim = gera(robo, principal, "Sped Fiscal", "Sped Fiscal", "SpedFiscal",
                                       perguntas=(PERGUNTA_E116, PERGUNTA_HOMOLOGACAO), mes=hoje,
                                       exigidas=(PERGUNTA_HOMOLOGACAO,))
    confere_bloco_g(robo, caminho, texto, inicio, fim, chave, hoje)
    confere_contabeis(robo, principal, hoje)
    pacote(robo, principal, inicio)


if __name__ == "__main__":
    r.principal(caminho)

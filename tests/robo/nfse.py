"""The service note's road, from the login on an empty install, through the windows only: the
company's certificate and the service notes' homologation environment; the customer who takes the
service; a service of the federal list; the company's first NFS-e typed with one line, saved, sent
to the municipality's local service by "Envio Simplificado", consulted, saved to PDF and read back,
then cancelled with its reason.

The municipality is the one scripts/run places the company in (QUORVANE_NFSE_MUNICIPIO): São José do
Alegre by default and Serra on the provider engine, whose answer to the send is the note; Porto Alegre
on the classic engine, whose batch is processed later and authorised by the query. All speak the
ABRASF version 2 layout. Every value the road checks comes from
that layout or from what the road itself typed: the service's value times the quantity is the
note's ValorServicos, the ISS its base times the rate, the RPS number and series those confirmed for
the first note.
"""
import os
import re
import subprocess

import principal as p
import relatorios as rel
import robo as r

# The line typed: two hours of consulting at R$ 150,00 with ISS at 5 %. ABRASF's ValorServicos is
# 2 x 150,00 = 300,00; with no deduction its BaseCalculo is the same, ValorIss 5 % of it = 15,00, and
# with nothing withheld ValorLiquidoNfse is 300,00 again.
VALOR_UNITARIO = "150,00"
QUANTIDADE = "2"
ALIQUOTA = "5"
TOTAL = "300,00"
ISS = "15,00"


def servico(robo, principal):
    """Cadastro › Produtos Serviços: the service with its value, ISS rate and item of the federal list
    (01.06, assessoria e consultoria em informática, of the complementary law's list)."""
    with robo.passo("Cadastro › Produtos Serviços"):
        janela = p.abre(robo, principal, "Cadastro", "Produtos Serviços")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o serviço digitado"):
        robo.preenche("Descrição", "CONSULTORIA ROBO", "text", janela)
        robo.preenche("Valor Serviço", VALOR_UNITARIO, "text", janela)
        robo.preenche("Alíquota ISS", ALIQUOTA, "text", janela)
        robo.preenche("Item Lista Municipal", "0106", "text", janela)
        # The look-up searches the federal list by its number first.
        p.pesquisa_ao_lado(robo, "Item Lista Federal", "01.06", "01.06", janela)
    with robo.passo("o serviço salvo"):
        p.salva(robo, janela, "Serviço")
        robo.espera("CONSULTORIA ROBO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def nfse_digitada(robo, principal):
    """Documentos Fiscais › NFS-e › Inserir: the company's first note, number and series 1 confirmed,
    the customer as taker and one line of the service, saved."""
    with robo.passo("Documentos Fiscais › NFS-e"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("NFS-e", "push button", principal)
        nfse = robo.espera_janela_nova(antes)
        if robo.nome_de(nfse) != "Emissão Nota Fiscal Serviço":
            raise r.Falha("NFS-e abriu %r" % robo.nome_de(nfse))
        robo.clica("Inserir", "push button", nfse)
    with robo.passo("o número e a série da primeira NFS-e"):
        robo.espera_sumir(p.numeracao(robo))
    with robo.passo("o tomador"):
        robo.preenche("Tomador", "1", "text", nfse)
        robo.tecla("Return")
        p.espera_texto(robo, "CLIENTE ROBO LTDA", nfse)
    with robo.passo("a linha do serviço"):
        robo.clica("Adicionar", "push button", nfse)
        robo.preenche("Serviço", "1", "text", nfse)
        robo.tecla("Return")
        p.le_texto(robo, "Descrição", "CONSULTORIA ROBO", nfse)
        # The service's own Enter puts the cursor in its price, which shows its figure as typed while
        # the cursor is there; it reads as money once the cursor is in the quantity.
        robo.preenche("Quantidade", QUANTIDADE, "text", nfse)
        p.le_texto(robo, "Valor Unitário", "R$ " + VALOR_UNITARIO, nfse)
        robo.tecla("Tab")
        p.le_texto(robo, "Base ISS", "R$ " + TOTAL, nfse)
        p.le_texto(robo, "Valor ISS", "R$ " + ISS, nfse)
        antes = robo.janelas()
        robo.clica("Gravar", "push button", nfse)
        p.ate_que(robo, antes, lambda: robo.todos(nfse, "table cell", lambda o: re.fullmatch(
            r"(R\$ )?" + re.escape(TOTAL), robo.nome_de(o))), "Gravar", "a grade de linhas não mostra %s" % TOTAL)
    with robo.passo("a NFS-e salva"):
        p.salva(robo, nfse, "NFS-e")
        robo.espera("Não Processado", "table cell", nfse, prazo=30)
    return nfse


def nfse_enviada(robo, nfse):
    """Envio Simplificado: the RPS goes to the municipality, which answers with the note's number and
    verification code (ABRASF's Numero and CodigoVerificacao); the list then reads it authorised."""
    with robo.passo("Envio Simplificado"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nfse, prazo=30))
        antes = robo.janelas()
        robo.clica("Envio Simplificado", "push button", nfse)
        p.responde(robo, antes, "Deseja gerar NFS-e", "Sim")
    with robo.passo("a NFS-e autorizada"):
        # A municipality that answers at once gives the note's number and verification code; one that
        # processes its batches later (the classic engine's) says so, and the query brings them.
        lido = p.responde(robo, antes, r"(?s)Retorno:.*Nota Número: \d+.*Código de Verificação: \S+|"
                          r"Lote em processamento", "OK", prazo=120)
        if "Lote em processamento" in lido:
            return None, None
        numero, codigo = numero_e_codigo(lido)
        robo.espera("Autorizado", "table cell", nfse, prazo=30)
        # The municipality's number of the company's first note, in the list's own column.
        robo.espera(numero, "table cell", nfse)
        # What the step claims is the list's: the note authorised with the municipality's number.
        robo.foto_do_passo()
    return numero, codigo


def na_coluna(robo, janela, cabecalho):
    """The text of the note's row (the customer's) under the list's column of that caption."""
    titulo = next(o for o in robo.todos(janela, "table column header") if robo.nome_de(o) == cabecalho)
    hx, _, hw, _ = titulo.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
    _, ly, _, lh = robo.espera("CLIENTE ROBO LTDA", "table cell", janela).queryComponent().getExtents(
        robo.a.DESKTOP_COORDS)
    for c in robo.todos(janela, "table cell"):
        x, y, w, h = c.queryComponent().getExtents(robo.a.DESKTOP_COORDS)
        if y <= ly + lh // 2 <= y + h and hx <= x + w // 2 <= hx + hw:
            return robo.nome_de(c)
    raise r.Falha("a lista não tem a coluna %r na linha da nota" % cabecalho)


def numero_e_codigo(lido):
    """The note's number and verification code as the municipality's answer reads them."""
    numero = re.search(r"Nota Número: (\d+)", lido).group(1)
    codigo = re.search(r"Código de Verificação: (\S+?)(\\n|'|\s|$)", lido).group(1)
    return numero, codigo


def nfse_consultada(robo, nfse, numero, codigo):
    """Opções NFS-e › Consultar: the municipality is asked for the note by its RPS and answers with the
    same number and verification code, the note still authorised; where the send left the batch in
    processing, the query is what authorises it and gives them."""
    with robo.passo("Opções NFS-e › Consultar"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nfse, prazo=30))
        antes = robo.janelas()
        robo.menu("Opções NFS-e", re.compile(r"Consultar\s*"), nfse)
        if numero is None:
            # The batch's situation by ABRASF's table: 4, processed successfully; the note's number is
            # then the list's.
            p.responde(robo, antes, r"(?s)Consultar Lote.*Situação\.* ?: 4\b", "OK", prazo=60)
            robo.espera("Autorizado", "table cell", nfse, prazo=30)
            numero = na_coluna(robo, nfse, "Número Nfse")
            if not numero.isdigit():
                raise r.Falha("a lista não dá o número da NFS-e autorizada: %r" % numero)
        else:
            p.responde(robo, antes, r"(?s)Nota Número: %s\b.*Código de Verificação: %s\b.*Situação da NFSe: "
                       r"Autorizada" % (numero, re.escape(codigo)), "OK", prazo=60)
        robo.espera("Autorizado", "table cell", nfse, prazo=30)
        robo.espera(numero, "table cell", nfse)
    return numero, codigo


def nfse_pdf(robo, nfse, numero, codigo):
    """Opções NFS-e › Salvar PDF into the folder offered, and the DANFSe read back: the note's number,
    its verification code, the taker, the service and the values of the ABRASF fields."""
    pasta = os.path.join(robo.inst.raiz, "DFe", "NFSe", "PDF")
    with robo.passo("Opções NFS-e › Salvar PDF"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nfse))
        antes = robo.janelas()
        robo.menu("Opções NFS-e", "Salvar PDF", nfse)
        escolha = robo.espera("Selecione a pasta", "dialog", prazo=30)
        pasta_lida = robo.texto(robo.espera(re.compile("Pasta:?"), "text", escolha))
        robo.clica("Selecionar", "push button", escolha)
        lido = p.responde(robo, antes, "Salvo com sucesso na pasta:", "Não")
        m = re.search(r"Salvo com sucesso na pasta:\s*(\S+)", lido)
        if m and os.path.isdir(m.group(1).rstrip(".")):
            pasta = m.group(1).rstrip(".")
    with robo.passo("o DANFSe lido do PDF"):
        arquivos = [f for f in os.listdir(pasta) if f.endswith(".pdf")] if os.path.isdir(pasta) else []
        if len(arquivos) != 1:
            raise r.Falha("a pasta %s (diálogo: %s) tem %r, não um PDF" % (pasta, pasta_lida, arquivos))
        texto = subprocess.run(["pdftotext", "-layout", os.path.join(pasta, arquivos[0]), "-"],
                               capture_output=True, text=True, check=True).stdout
        with open(os.path.join(robo.pasta, "danfse.txt"), "w") as f:
            f.write(texto)
        for esperado in (numero, codigo or numero, "CLIENTE ROBO LTDA", "11.444.777/0001-61", "CONSULTORIA ROBO",
                         TOTAL, ISS):
            if esperado not in texto:
                raise r.Falha("o DANFSe não traz %r" % esperado)
        # The taker's municipality, typed as its IBGE code 3550308, by the IBGE list's name (the classic
        # engine's layouts write names without accents).
        if not re.search(r"S[ãa]o Paulo", texto):
            raise r.Falha("o DANFSe não traz o município do tomador, São Paulo")


def nfse_cancelada(robo, nfse, numero):
    """Opções NFS-e › Cancelamento › Cancelar, with ABRASF's reason code 2 (serviço não prestado)."""
    with robo.passo("Opções NFS-e › Cancelamento › Cancelar"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", nfse))
        antes = robo.janelas()
        robo.submenu("Opções NFS-e", "Cancelamento", "Cancelar", nfse)
        motivo = robo.espera("Motivo", "dialog", prazo=30)
        robo.clica("Serviço não prestado", "radio button", motivo)
        robo.clica("Confirma", "push button", motivo)
    with robo.passo("a NFS-e cancelada"):
        # The municipality's answer names the note and its new situation (the classic engine reads the
        # batch again, ABRASF's situation 4), then the window confirms.
        p.responde(robo, antes, r"(?s)Número da NFSe: %s\b.*Situação: Cancelado|Consultar Lote.*Situação\.* ?: 4\b"
                   % numero, "OK", prazo=120)
        p.responde(robo, antes, "NFS-e Cancelada com sucesso!", "OK")
        robo.espera("Cancelado", "table cell", nfse, prazo=30)
        if robo.acha("Autorizado", "table cell", nfse) is not None:
            raise r.Falha("a lista ainda diz Autorizado")
        robo.foto_do_passo()


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.certificado(robo, principal)
    # The notes go to the municipality's test service.
    p.ambiente(robo, principal, ("NFSe",))
    p.cliente(robo, principal)
    servico(robo, principal)
    nfse = nfse_digitada(robo, principal)
    numero, codigo = nfse_enviada(robo, nfse)
    numero, codigo = nfse_consultada(robo, nfse, numero, codigo)
    nfse_pdf(robo, nfse, numero, codigo)
    nfse_cancelada(robo, nfse, numero)
    robo.tecla("Escape")
    robo.espera_sumir(nfse)
    relacao_nfse(robo, principal)


def relacao_nfse(robo, principal):
    """The hub's "Relação Nota Fiscal Serviço" of the notes issued: the road's one note, RPS number and
    series 1, issued today to the customer, its R$ 300,00 with no deduction. The report lists every
    note of the period whatever its situation, so the cancelled note is still its one line."""
    hoje = rel.hoje()
    rel.relatorio(robo, principal, "Serviço", "Relação Nota Fiscal Serviço",
                  [r"\b1\s+1\s+%s\s+CLIENTE ROBO LTDA\s+R\$ ?%s\s+R\$ ?0,00\s+R\$ ?%s" % (
                      hoje, re.escape(TOTAL), re.escape(TOTAL)),
                   r"Total Geral:?\s+R\$ ?%s" % re.escape(TOTAL)],
                  legendas=("Período",), opcoes=(("Emissão", "radio button"),))


if __name__ == "__main__":
    r.principal(caminho)

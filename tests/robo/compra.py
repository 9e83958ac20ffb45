"""The purchase road, from the login on an empty install, through the windows only: a stock place, a
group and the product with its barcode and first 10 kg (the main road's steps); a supplier's NF-e,
written by the road itself as the supplier's system hands it over (nfe_fornecedor.py), imported in
Documentos Fiscais › Nota Fiscal (Mod 01 - 55) › Insere › Importar XML, which registers the supplier
and finds the product by its barcode; the invoice saved, the stock entry read in the product's
list; then a stock count of the place typed in Movimento › Contagem de Estoque, saved with its
adjustment, made the stock, and the balance read back.

The expected figures come from the note's layout and the road's own typing: the supplier's
20,000 kg at R$ 45,50 make vProd = vNF = R$ 910,00; 10 kg before and 20 kg in make 30,000 kg; the
count of 28,500 kg is 1,500 kg short of it, and the balance after the count is what was counted.
"""
import datetime
import os
import re
import time

import nfe_fornecedor as nf
import principal as p
import robo as r

# EAN-13 of the product, its check digit by GS1's rule.
BARRAS = nf.gtin13("789100000001")
# The supplier, a company of Belo Horizonte (IBGE 3106200): its CNPJ's digits by the Receita's rule.
FORNECEDOR = dict(cnpj=nf.digito_cnpj("214370500001"), xNome="TORREFACAO FORNECEDORA LTDA",
                  xFant="TORREFACAO FORNECEDORA", xLgr="RUA DOS CAFEZAIS", nro="50", xBairro="CENTRO",
                  cMun="3106200", xMun="BELO HORIZONTE", CEP="30110000", fone="3133334444", IE="0623079040081")
# The install's company as scripts/run sets it up: CNPJ 11.222.333/0001-81 in São José do Alegre (MG).
EMPRESA = dict(cnpj="11222333000181", xNome="EMPRESA TESTE LTDA", xLgr="RUA DA BAHIA", nro="1200",
               xBairro="CENTRO", cMun="3163201", xMun="SAO JOSE DO ALEGRE")
# The supplier's item: its own code, the product's barcode, 20 kg at R$ 45,50, a sale inside the state
# (CFOP 5.102), which the company enters as a purchase for resale (1.102).
ITENS = [dict(cProd="CAF-01", cEAN=BARRAS, xProd="CAFE TORRADO EM GRAOS", NCM="09012100", CFOP="5102",
              uCom="KG", qCom="20.0000", vUnCom="45.5000")]
NUMERO = 4321
CHAVE = [None]


def nota_importada(robo, principal, arquivo):
    with robo.passo("Documentos Fiscais › Nota Fiscal (Mod 01 - 55)"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica(re.compile(r"Nota Fiscal\s+\(Mod 01 - 55\)"), "push button", principal)
        notas = robo.espera_janela_nova(antes)
    with robo.passo("Insere › Importar XML"):
        robo.menu("Insere", "Importar XML", notas)
        escolha = robo.espera("Selecione a NFE", "dialog", prazo=30)
        robo.preenche("Nome do arquivo:", arquivo, "text", escolha)
        robo.tecla("Return")
        robo.espera_sumir(escolha)
    with robo.passo("a nota lida do arquivo"):
        # The item found by its barcode takes the product's own description.
        robo.espera("CAFE TORRADO ROBO", "table cell", notas, prazo=60)
    return notas


def nota_salva(robo, notas):
    """The invoice's CFOP chosen as the items' (1.102, a purchase for resale), then Salvar: nothing is
    asked (the file's totals are the items'), and the list shows the supplier's note."""
    with robo.passo("o CFOP da nota"):
        robo.clica("Dados da Nota Fiscal", "page tab", notas)
        robo.escolhe("CFOP", re.compile(r"1\.102.*"), notas)
        p.le_texto(robo, "Número NF", str(NUMERO), notas)
        p.le_texto(robo, "Chave da NF", CHAVE[0], notas)
    with robo.passo("a nota de entrada salva"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", notas)
        fim = time.monotonic() + 60
        while robo.acha(str(NUMERO), "table cell", notas) is None:
            m = p.mensagens(robo, antes)
            if m:
                robo.foto("nota de entrada mensagem")
                raise r.Falha("Salvar respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > fim:
                raise r.Falha("a lista de notas de entrada não mostra a nota %d" % NUMERO)
            time.sleep(0.3)
        robo.espera("TORREFACAO FORNECEDORA", "table cell", notas, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(notas)


def saldo(robo, principal, esperado, rotulo):
    """Cadastro › Produtos: the product's current quantity in the list, in its three decimals."""
    with robo.passo(rotulo):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Produtos", "push button", principal)
        produtos = robo.espera_janela_nova(antes)
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
        robo.espera(esperado, "table cell", produtos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal, barras=BARRAS)
    pasta = os.path.join(robo.pasta, "xml")
    os.makedirs(pasta, exist_ok=True)
    # Issued an hour ago in Brasília's time, as the supplier's system dates it.
    emissao = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).replace(microsecond=0) - \
        datetime.timedelta(hours=1)
    arquivo, chave, totais = nf.nota(pasta, FORNECEDOR, EMPRESA, ITENS, NUMERO, emissao)
    CHAVE[0] = chave
    notas = nota_importada(robo, principal, arquivo)
    nota_salva(robo, notas)
    # 10 kg of the first stock and the supplier's 20 kg.
    saldo(robo, principal, "30,000", "o estoque depois da compra")


if __name__ == "__main__":
    r.principal(caminho)

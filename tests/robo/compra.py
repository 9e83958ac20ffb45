"""The purchase road, from the login on an empty install, through the windows only: the employee who
counts, a stock place, a group and the product with its barcode (the main road's steps); the place's
first stock count typed in Movimento › Contagem de Estoque, saved and made the company's initial
stock ("Gerar Estoque"); a supplier's NF-e, written by the road itself as the supplier's system hands
it over (nfe_fornecedor.py), imported in Documentos Fiscais › Nota Fiscal (Mod 01 - 55) › Insere ›
Importar XML, which registers the supplier and finds the product by its barcode; a second stock place
registered while the invoice is open, offered at once by the invoice's list; the invoice saved; each
balance read back in the product's list.

The expected figures come from the note's layout and the road's own typing: the count of 10,000 kg
is the initial stock (one movement of the counted quantity); the supplier's 20,000 kg at R$ 45,50 make
vProd = vNF = R$ 910,00; 10 kg counted and 20 kg in make 30,000 kg.
"""
import datetime
import os
import re
import shutil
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
        # The supplier registered from the file, by its trade name (xFant).
        p.le_texto(robo, "Nome do Fornecedor", "TORREFACAO FORNECEDORA", notas, prazo=60)
        robo.clica("Dados do item", "page tab", notas)
        # The item found by its barcode takes the product's own description, the file's 20 kg and its
        # CFOP 5.102, a sale inside the state, entered as 1.102.
        robo.espera("CAFE TORRADO ROBO", "table cell", notas, prazo=30)
        robo.espera("CAF-01", "table cell", notas)
        robo.espera("20", "table cell", notas)
        robo.espera("1.102", "table cell", notas)
    return notas


def local_novo_com_a_nota_aberta(robo, principal, notas):
    """A second stock place registered in Cadastro › Local de Estoque while the invoice is open: the
    invoice's "Local Estoque" list offers it at once (the entry is not started again for it). The
    invoice keeps the main place, where the count is. The invoice covers the main window: the user
    brings the main window forward (this screen has no window manager: raised by its title), and the
    invoice back after."""
    def traz(titulo):
        robo._x("search", "--onlyvisible", "--name", "^%s$" % re.escape(titulo), "windowraise")
        time.sleep(0.5)
    titulo_notas = robo.nome_de(notas)
    with robo.passo("Cadastro › Local de Estoque com a nota aberta"):
        traz(robo.nome_de(principal))
        locais = p.abre(robo, principal, "Cadastro", "Local de Estoque")
        robo.espera("Salvar", "push button", locais)
    with robo.passo("o depósito salvo"):
        robo.preenche("Nome", "DEPOSITO", "text", locais)
        p.salva(robo, locais, "Local de Estoque")
        robo.espera("DEPOSITO", "table cell", locais, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(locais)
    with robo.passo("a lista de locais da nota oferece o depósito"):
        traz(titulo_notas)
        robo.clica("Dados da Nota Fiscal", "page tab", notas)
        robo.escolhe("Local Estoque", "DEPOSITO", notas)
        robo.escolhe("DEPOSITO", "LOJA", notas)


def nota_salva(robo, notas, chave):
    """The invoice's CFOP chosen as the items' (1.102, a purchase for resale), then Salvar: nothing is
    asked (the file's totals are the items'), and the list shows the supplier's note."""
    with robo.passo("o CFOP da nota"):
        robo.clica("Dados da Nota Fiscal", "page tab", notas)
        robo.escolhe("CFOP", re.compile(r"1\.102.*"), notas)
        p.le_texto(robo, "Número NF", str(NUMERO), notas)
        p.le_texto(robo, "Chave da NF", chave, notas)
    with robo.passo("a nota de entrada salva"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", notas)
        p.ate_que(robo, antes, lambda: robo.acha(str(NUMERO), "table cell", notas) is not None, "Salvar",
                  "a lista de notas de entrada não mostra a nota %d" % NUMERO, prazo=60)
        robo.espera("TORREFACAO FORNECEDORA", "table cell", notas, prazo=30)
        # The note's total as the layout's vNF: 20 kg at R$ 45,50.
        robo.espera("R$ 910,00", "table cell", notas)
        robo.espera("1.102", "table cell", notas)
    robo.tecla("Escape")
    robo.espera_sumir(notas)


def saldo(robo, principal, esperado, rotulo):
    """Cadastro › Produtos: the product's current quantity in the list, in its three decimals."""
    with robo.passo(rotulo):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Produtos", "push button", principal)
        produtos = robo.espera_janela_nova(antes)
        # The list starts empty: the product is searched by its description, as a user finds it.
        robo.preenche("Descrição", "CAFE", "text", produtos)
        robo.tecla("Return")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
        robo.espera(esperado, "table cell", produtos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def contagem(robo, principal):
    """Movimento › Contagem de Estoque: the place counted, the product found by its barcode, 10,000 kg
    typed; saved, then made the company's initial stock with Gerar Estoque."""
    with robo.passo("Movimento › Contagem de Estoque"):
        robo.clica("Movimento", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Contagem de Estoque", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Contagem de Estoque":
            raise r.Falha("Contagem de Estoque abriu %r" % robo.nome_de(janela))
        robo.clica("Inserir", "push button", janela)
        robo.espera("Salvar", "push button", janela)
    with robo.passo("a contagem digitada"):
        robo.preenche("Descrição", "BALANCO ROBO", "text", janela)
        # The counter, an employee: the install's first person, code 1.
        robo.preenche("Responsável", "1", "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "VENDEDOR ROBO", janela)
        robo.lista("Local Estoque", janela)
        robo.clica("Adicionar", "push button", janela)
        robo.preenche("Cód. Barras (Pesquisa)", BARRAS, "text", janela)
        robo.tecla("Return")
        p.espera_texto(robo, "CAFE TORRADO ROBO", janela)
        robo.preenche("Quantidade", "10,000", "spin button", janela)
        robo.tecla("Tab")
        # The item's own Salvar, in the product panel below the window's.
        antes = robo.janelas()
        robo.clica(p.mais_abaixo(robo, janela, "Salvar"))
        p.ate_que(robo, antes, lambda: robo.todos(janela, "table cell", lambda o: re.fullmatch(
            r"10(,000)?", robo.nome_de(o))), "o item da contagem", "a grade da contagem não mostra 10,000")
        # The panel opens again for the next product: the counter closes it with its own Cancelar.
        painel = robo.espera("Cód. Barras (Pesquisa)", "label", janela)
        robo.clica(p.mais_abaixo(robo, janela, "Cancelar"))
        robo.espera_sumir(painel)
    with robo.passo("a contagem salva"):
        p.salva(robo, janela, "Contagem de Estoque")
        robo.espera("BALANCO ROBO", "table cell", janela, prazo=30)
    with robo.passo("Gerar Estoque"):
        robo.clica(robo.espera("BALANCO ROBO", "table cell", janela))
        antes = robo.janelas()
        robo.clica("Gerar Estoque", "push button", janela)
        # Asked first: the counted quantities add to what the location holds (nothing yet here).
        p.responde(robo, antes, r"(?s)Gerar Estoque soma as quantidades contadas ao estoque que o local .* já tem"
                   r".*Nenhum produto da contagem tem estoque nesse local.*Deseja gerar o estoque inicial\?", "Sim",
                   prazo=60)
        antes = robo.janelas()
        p.ate_que(robo, antes, lambda: robo.acha("Gerou Estoque Inicial", "table cell", janela) is not None,
                  "Gerar Estoque", "a contagem não chegou a Gerou Estoque Inicial", prazo=60)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    # The employee who counts the stock, the install's first person.
    p.vendedor(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal, barras=BARRAS, estoque=False)
    contagem(robo, principal)
    # The count is the product's stock.
    saldo(robo, principal, "10,000", "o estoque da contagem")
    # The supplier's key and certificate stay in the road's own scratch folder; the note it signs is
    # kept beside the screenshots.
    pasta = os.path.join(os.path.dirname(robo.inst.raiz), "fornecedor")
    os.makedirs(pasta, exist_ok=True)
    # Issued an hour ago in Brasília's time, as the supplier's system dates it.
    emissao = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))).replace(microsecond=0) - \
        datetime.timedelta(hours=1)
    arquivo, chave, totais = nf.nota(pasta, FORNECEDOR, EMPRESA, ITENS, NUMERO, emissao)
    shutil.copy(arquivo, robo.pasta)
    notas = nota_importada(robo, principal, arquivo)
    local_novo_com_a_nota_aberta(robo, principal, notas)
    nota_salva(robo, notas, chave)
    # The 10 kg counted and the supplier's 20 kg.
    saldo(robo, principal, "30,000", "o estoque depois da compra")


if __name__ == "__main__":
    r.principal(caminho)

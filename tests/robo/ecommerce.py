"""The e-commerce road, from the login on an empty install, through the windows only: a group and a
product; Utilitários › Tray, whose first opening registers the company's order statuses on the
platform; the group published as a category; the product picked in the catalogue's look-up through
its "Incluir Novo" and published; a shopper buying it in the store (the platform's stand-in plays
the shopper, as the Pix provider's plays the payer); the order found by its id, imported as a sales
order, and its progress sent back to the platform with "Atualizar Pedidos do E-commerce".

The development install points the company's platform settings at the stand-in (scripts/run), with
the development credentials.

The expected values come from the platform's published order document and the store's rule: a
product line's total is its price times its quantity, the order's total the products' plus the
freight, each to the cent; the platform's own listing, filtered by a status name (its published
"status" filter), finds the order once its progress was sent back under that status.
"""
import json
import re
import time
import urllib.parse
import urllib.request

import principal as p
import robo as r

PRODUTO = "CAFE TORRADO ROBO"
# The product's price typed in the register (principal.produto_digitado) and the quantity bought.
PRECO = 123456  # cents
QUANTIDADE = 2
FRETE = 1500  # cents
CLIENTE = "MARIA ROBO"
JANELA = "Integração - F5-Atualiza Formulário"


def reais(centavos):
    """An amount as the program shows money: R$ with the thousands dot and the decimal comma."""
    inteiro, resto = divmod(centavos, 100)
    return "R$ %s,%02d" % ("{:,}".format(inteiro).replace(",", "."), resto)


def plataforma(robo, caminho, dados=None, metodo=None):
    """A request to the platform's stand-in (scripts/run puts it at the server's port + 7)."""
    url = "http://127.0.0.1:%d%s" % (robo.inst.porta + 7, caminho)
    corpo = None if dados is None else (dados if isinstance(dados, bytes) else json.dumps(dados).encode())
    pedido = urllib.request.Request(url, data=corpo, method=metodo or ("POST" if corpo is not None else "GET"))
    with urllib.request.urlopen(pedido, timeout=30) as resposta:
        return json.loads(resposta.read().decode("utf-8"))


def token(robo):
    """An access token of the platform's API, with the development credentials scripts/run gives it."""
    form = urllib.parse.urlencode({"consumer_key": "dev-consumer-key", "consumer_secret": "dev-consumer-secret",
                                   "code": "dev-code"}).encode()
    return plataforma(robo, "/web_api/auth", form)["access_token"]


def responde_ok(robo, antes, texto):
    """The message a step expects, read as the user reads it: its text and its icon's kind (an alert's
    role tells a warning or an error from an information)."""
    return p.responde(robo, antes, texto, "OK")


def usuario_vendedor(robo, principal):
    """Utilitários › Dados de Usuário: the administrator stands for the employee registered above (the
    install's first person), the salesperson of the orders it imports."""
    with robo.passo("Utilitários › Dados de Usuário"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Dados de Usuário", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        robo.clica(robo.espera("ADMINISTRADOR", "table cell", janela, prazo=30))
        p.altera_registro(robo, janela)
    with robo.passo("o funcionário do usuário"):
        p.codigo_ao_lado(robo, "Código Func.", "1", "VENDEDOR ROBO", janela)
    with robo.passo("o usuário salvo"):
        p.salva(robo, janela, "Dados de Usuário")
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def integracao(robo, principal):
    with robo.passo("Utilitários › Tray"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Tray", "push button", principal)
        janela = robo.espera_janela_nova(antes, prazo=60)
        if robo.nome_de(janela) != JANELA:
            raise r.Falha("Tray abriu %r: %s" % (robo.nome_de(janela), robo.arvore(janela).replace("\n", " ")[:600]))
        robo.espera("Cadastrar no E-commerce", "push button", janela, prazo=60)
    return janela


def marca_e_envia(robo, janela, pagina, sucesso):
    """Marcar Todos, then "Cadastrar no E-commerce", confirmed; the platform's answer read."""
    robo.clica(robo.espera("Marcar Todos", "push button", pagina, habilitado=True))
    antes = robo.janelas()
    robo.clica(robo.espera("Cadastrar no E-commerce", "push button", pagina, habilitado=True))
    p.responde(robo, antes, "Confirma a operação para cadastrar no E-commerce os registros marcados", "Sim")
    p.responde(robo, antes, re.escape(sucesso), "OK", prazo=60)


def pagina(robo, janela, nome):
    """The page of the window's tab named so, once shown: its widgets are the ones showing."""
    robo.aba(nome, janela)
    time.sleep(0.5)
    return janela


def publica_grupo(robo, janela):
    with robo.passo("o grupo na lista do e-commerce"):
        pagina(robo, janela, "Grupo")
        robo.clica(robo.espera("Adicionar", "push button", janela, habilitado=True))
        # The road's group is the network's first: its code is 1, taken on Enter.
        codigo = robo.espera("Grupo", "text", janela)
        robo.foca(codigo)
        robo.escreve("1")
        robo.tecla("Return")
        p.espera_texto(robo, "BEBIDAS", janela)
        robo.clica("Salvar", "push button", janela)
        robo.espera("BEBIDAS", "table cell", janela, prazo=20)
        robo.clica("Cancelar", "push button", janela)
    with robo.passo("o grupo publicado"):
        marca_e_envia(robo, janela, janela, "Grupos cadastrados com sucesso!")
        robo.espera("Sim", "table cell", janela, prazo=20)


def publica_produto(robo, janela):
    with robo.passo("a pesquisa de produtos do e-commerce"):
        pagina(robo, janela, "Produto")
        robo.clica(robo.espera("Adicionar", "push button", janela, habilitado=True))
        antes = robo.janelas()
        codigo = robo.espera("Produto", "text", janela)
        robo.clica(robo.ao_lado("Produto", "push button", janela) or codigo)
        pesquisa = robo.espera_janela_nova(antes, prazo=30)
        incluir = robo.espera("Incluir Novo", "push button", pesquisa)
        if not robo.habilitado(incluir):
            raise r.Falha("a pesquisa de produtos não oferece Incluir Novo")
    with robo.passo("Incluir Novo abre o cadastro de produtos"):
        antes = robo.janelas()
        robo.clica(incluir)
        produtos = robo.espera_janela_nova(antes, prazo=60)
        robo.espera("Salvar", "push button", produtos, prazo=30)
    p.produto_digitado(robo, produtos)
    with robo.passo("o produto novo volta à lista do e-commerce"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", produtos)
        fim = time.monotonic() + 30
        while robo.visivel(produtos) or robo.visivel(pesquisa):
            m = p.mensagens(robo, antes)
            if m:
                raise r.Falha("o cadastro do produto respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > fim:
                raise r.Falha("o produto salvo não voltou à integração")
            time.sleep(0.3)
        p.espera_texto(robo, PRODUTO, janela)
        # The price the register sells it for, as the entry proposes it.
        p.espera_texto(robo, "1234,56", janela)
        quantidade = robo.espera("Quantidade", "text", janela)
        robo.foca(quantidade)
        robo.tecla("ctrl+a", "BackSpace")
        robo.escreve("10")
        robo.clica("Salvar", "push button", janela)
        robo.espera(PRODUTO, "table cell", janela, prazo=20)
        robo.clica("Cancelar", "push button", janela)
    with robo.passo("o produto publicado"):
        marca_e_envia(robo, janela, janela, "Produtos cadastrados com sucesso!")


def compra(robo):
    """The shopper buys two of the product, with R$ 15,00 freight, in the store."""
    with robo.passo("um cliente compra na loja"):
        resposta = plataforma(robo, "/loja/compra", {
            "produto": PRODUTO, "quantidade": QUANTIDADE, "frete": FRETE / 100,
            # CPF 111.444.777-35: its check digits by the Receita Federal's modulo-11 rule (not the
            # salesperson's: a person of the same CPF would be taken as the customer).
            "cliente": {"name": CLIENTE, "cpf": "11144477735", "email": "maria@example.com", "zip_code": "01310100",
                        "address": "AVENIDA PAULISTA", "number": "1000", "neighborhood": "BELA VISTA",
                        "city": "São Paulo", "state": "SP", "cellphone": "11999990000"}})
        vendido = resposta["Order"]["ProductsSold"][0]["ProductsSold"]
        # The product as the catalogue sent it: its name and price.
        if vendido["name"] != PRODUTO or round(float(vendido["price"]) * 100) != PRECO:
            raise r.Falha("a loja vende %r a %r, não o produto publicado" % (vendido["name"], vendido["price"]))
    return resposta["id"]


def importa(robo, janela, pedido):
    produtos = PRECO * QUANTIDADE
    total = produtos + FRETE
    with robo.passo("o pedido da loja pesquisado pelo seu id"):
        pagina(robo, janela, "Pedido")
        robo.clica("Filtrar Id E-commerce", "check box", janela)
        robo.preenche("Id E-commerce", str(pedido), "text", janela)
        robo.clica(robo.espera("Pesquisar Pedidos E-commerce", "push button", janela, habilitado=True))
        robo.espera(str(pedido), "table cell", janela, prazo=30)
        for valor in (reais(produtos), reais(FRETE), reais(total)):
            robo.espera(valor, "table cell", janela, prazo=10)
    with robo.passo("o pedido importado"):
        antes = robo.janelas()
        robo.clica("Importar Pedidos do E-commerce", "push button", janela)
        p.responde(robo, antes, "Deseja realmente importar todos os pedidos listados", "Sim")
        p.responde(robo, antes, "Importação realizada com sucesso!", "OK", prazo=60)
        robo.espera(CLIENTE, "table cell", janela, prazo=30)
        robo.espera(reais(total), "table cell", janela)
        robo.espera("Não", "table cell", janela)


def atualiza(robo, janela, pedido):
    with robo.passo("o pedido atualizado no e-commerce"):
        antes = robo.janelas()
        robo.clica("Atualizar Pedidos do E-commerce", "push button", janela)
        p.responde(robo, antes, "Deseja realmente atualizar os pedidos listados", "Sim")
        p.responde(robo, antes, "Pedidos atualizados no E-commerce com sucesso!", "OK", prazo=60)
        robo.espera("Sim", "table cell", janela, prazo=30)
    with robo.passo("a plataforma lista o pedido pelo andamento enviado"):
        # The imported order's progress as the list shows it; the platform, filtered by that status
        # name, lists the order.
        cabecalho = robo.espera("Status Andam.", "table column header", janela)
        x = robo.centro(cabecalho)[0]
        linha = robo.espera(CLIENTE, "table cell", janela)
        y = robo.centro(linha)[1]
        andamento = next((robo.nome_de(c) for c in robo.todos(janela, "table cell")
                          if abs(robo.centro(c)[0] - x) < 30 and abs(robo.centro(c)[1] - y) < 5), "")
        if not andamento.strip():
            raise r.Falha("a lista de pedidos integrados não mostra o andamento do pedido")
        consulta = urllib.parse.urlencode({"access_token": token(robo), "status": andamento.strip()})
        lista = plataforma(robo, "/web_api/orders?" + consulta)
        ids = [int(o["Order"]["id"]) for o in lista.get("Orders", [])]
        if pedido not in ids:
            raise r.Falha("a plataforma não lista o pedido %d sob %r: %r" % (pedido, andamento, ids))


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.vendedor(robo, principal)
    usuario_vendedor(robo, principal)
    p.grupo(robo, principal)
    janela = integracao(robo, principal)
    publica_grupo(robo, janela)
    publica_produto(robo, janela)
    pedido = compra(robo)
    importa(robo, janela, pedido)
    atualiza(robo, janela, pedido)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


if __name__ == "__main__":
    r.principal(caminho)

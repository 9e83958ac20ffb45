"""The README's first sale, walked as a new user reads it: the road reads the list of what a new company
registers before its first sale (order, NF-e) from the README itself, and takes each of its steps in the
README's order, at the place the README names. A step the road does not know how to walk is a fault, so
a change of the README's list is a change of this road. Then the first sale: the order, billed and
received in cash, and its NF-e, authorised by the local authority.

The order's product is registered without stock: the README's two "Permite Venda Estoque Negativo" are
what lets the order and its note take it.
"""
import os
import re
import time

import cadastros
import principal as p
import robo as r


def passos_do_leia_me(fonte):
    """The README's first-sale list item, cut at its semicolons into the steps a user takes in turn."""
    with open(os.path.join(fonte, "README.md"), encoding="utf-8") as f:
        texto = f.read()
    m = re.search(r"^1\. \*\*The first sale\*\* \(order, NF-e\): (.*?)(?=^\d+\. \*\*)", texto, re.S | re.M)
    if not m:
        raise r.Falha("o README não tem mais a lista da primeira venda")
    return [re.sub(r"\s+", " ", s).strip().rstrip(".") for s in m.group(1).split(";") if s.strip()]


def permite_estoque_negativo(robo, principal):
    """Configurações por Módulo: tab Pedido's "Permite Venda Estoque Negativo", then on tab NF-e, in its
    frame Configurações Adicionais, the NF-e's own."""
    with robo.passo("Utilitários › Configurações por Módulo: Permite Venda Estoque Negativo"):
        robo.clica("Utilitários", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Configurações por Módulo", "push button", principal)
        cfg = robo.espera_janela_nova(antes)
        p.altera(robo, cfg)
    for aba, pagina in (("Pedido", None), ("NF-e", "Configurações Adicionais")):
        with robo.passo("%s: Permite Venda Estoque Negativo" % (pagina or aba)):
            robo.aba(aba, cfg)
            # The NF-e's box sits in the tab's "Configurações Adicionais" frame.
            dentro = robo.espera(pagina, "panel", cfg) if pagina else cfg
            caixa = robo.espera("Permite Venda Estoque Negativo", "check box", dentro)
            if not robo.estado(caixa, robo.a.STATE_CHECKED):
                robo.clica(caixa)
            fim = time.monotonic() + 10
            while not robo.estado(caixa, robo.a.STATE_CHECKED):
                if time.monotonic() > fim:
                    raise r.Falha("%s: Permite Venda Estoque Negativo não ficou marcado" % (pagina or aba))
                time.sleep(0.2)
    with robo.passo("a configuração salva"):
        p.salva_configuracao(robo, cfg)
    robo.tecla("Escape")
    robo.espera_sumir(cfg)


def vendedor(robo, principal):
    """The function and its commission registered first, then the seller with both on its
    "Funcionario" tab, typed by their codes."""
    cadastros.comissao(robo, principal)
    p.pessoa(robo, principal, "VENDEDOR ROBO", "Funcionário", cpf="52998224725",
             mais=lambda janela: cadastros.funcionario(robo, janela))


def produto_sem_estoque(robo, principal):
    p.grupo(robo, principal)
    p.produto(robo, principal, estoque=False)


def contas(robo, principal):
    p.cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")


# Each step of the README's list, told by what it names, and how the road walks it.
PASSOS = [
    (r"own data in Utilitários › Configurações › Empresa", p.empresa),
    (r"^in Utilitários › Configurações por Módulo, the certificate and the environment of the NF-e", p.certificado),
    (r"principal stock location in Cadastro › Local de Estoque", p.local_estoque),
    (r"the customer in Cadastro › Pessoas", p.cliente),
    (r"the seller, a person with \"Funcionário\" ticked and its Função and Comissão", vendedor),
    (r"the product in Cadastro › Produtos", produto_sem_estoque),
    (r"receiving account in Cadastro › Contas and a cost centre in Cadastro › Centro de Custo", contas),
    (r"Configurações por Módulo, tab Pedido .*\"Conta Destino Recebimento Dinheiro\".*\"Plano de Contas Recebimento "
     r"Dinheiro\".*\"Centro Custo Recebimento Dinheiro\"", p.configuracao_recebimento),
    (r"^tab Pedido's \"Permite Venda Estoque Negativo\"", None),
    (r"tab NF-e \(Configurações Adicionais\) the NF-e's own \"Permite Venda Estoque Negativo\"",
     permite_estoque_negativo),
]


def recebe_em_dinheiro(robo, principal):
    """The order, chosen in its list and billed: the whole total in cash, Receber."""
    recebimento = p.faturar(robo, principal)
    with robo.passo("recebido em dinheiro"):
        robo.espera(re.compile(r".*R\$ 1\.851,84.*"), "label", recebimento, prazo=20)
        robo.preenche("Dinheiro", "1.851,84", "text", recebimento)
        robo.tecla("Tab")
        antes = robo.janelas()
        robo.clica("Receber", "push button", recebimento)
        fim = time.monotonic() + 60
        while True:
            m = [j for j in p.mensagens(robo, antes) if j != recebimento]
            if m:
                lido = robo.arvore(m[-1])
                if "Deseja gerar recibo" in lido:
                    robo.clica("Não", "push button", m[-1])
                    robo.espera_sumir(m[-1])
                    continue
                if robo.acha("Faturamento gerado com sucesso.", "label", m[-1]) is None:
                    raise r.Falha("Receber respondeu: %s" % lido.replace("\n", " "))
                robo.foto_do_passo()
                robo.clica("OK", "push button", m[-1])
                robo.espera_sumir(m[-1])
                break
            if time.monotonic() > fim:
                raise r.Falha("Receber não respondeu")
            time.sleep(0.3)
        robo.espera_sumir(recebimento)
    pedidos = robo.acha("Emissão de Pedido", None)
    robo.tecla("Escape")
    if pedidos is not None:
        robo.espera_sumir(pedidos)


def caminho(robo):
    passos = passos_do_leia_me(robo.inst.fonte)
    a_andar = []
    for passo in passos:
        achados = [f for padrao, f in PASSOS if re.search(padrao, passo)]
        if len(achados) != 1:
            raise r.Falha("o passo do README %r casa com %d passos da estrada" % (passo, len(achados)))
        if achados[0] is not None:
            a_andar.append(achados[0])
    # The development login scripts/run prints: the company's ADMIN.
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    for andar in a_andar:
        andar(robo, principal)
    # The first sale: the order, billed in cash, and its note.
    pedidos = p.pedido(robo, principal)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)
    recebe_em_dinheiro(robo, principal)
    nfe = p.nfe_do_pedido(robo, principal)
    protocolo = p.nfe_enviada(robo, nfe)
    p.danfe_pdf(robo, nfe, protocolo)
    robo.tecla("Escape")
    robo.espera_sumir(nfe)


if __name__ == "__main__":
    r.principal(caminho)

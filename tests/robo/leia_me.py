"""The README's first sale, walked as a new user reads it: the road reads the list of what a new company
registers and does before its first sale (order, NF-e) from the README itself, and takes each of its
steps in the README's order, at the place the README names, from the development login to the authorised
NF-e and its DANFE. A step the road does not know how to walk is a fault, so a change of the README's list
is a change of this road; and the road follows the text literally: every caption it types into, picks,
ticks, presses or opens while walking a step (a tab, a button, a field, a menu item) is named in that step,
or in the step it continues, so the README says all a user does.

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
    m = re.search(r"^1\. \*\*The first sale\*\* \(order, NF-e\)[^:]*: (.*?)(?=^\d+\. \*\*)", texto, re.S | re.M)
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
    """The seller with its function and commission (registered the step before) on its "Funcionario" tab,
    typed by their codes."""
    p.pessoa(robo, principal, "VENDEDOR ROBO", "Funcionário", cpf="52998224725",
             mais=lambda janela: cadastros.funcionario(robo, janela))


def produto_sem_estoque(robo, principal):
    p.produto(robo, principal, estoque=False)


def contas(robo, principal):
    p.cadastro_simples(robo, principal, "Contas", "CAIXA LOJA", "Cadastro Contas")
    p.cadastro_simples(robo, principal, "Centro de Custo", "VENDAS", "Cadastro de Centro de Custo")


def pedido(robo, principal):
    pedidos = p.pedido(robo, principal)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)


def nfe(robo, principal):
    """The billed order's NF-e, saved and sent; the protocol kept for the DANFE."""
    nota = p.nfe_do_pedido(robo, principal)
    estado["nfe"] = nota
    estado["protocolo"] = p.nfe_enviada(robo, nota)


def danfe(robo, principal):
    p.danfe_pdf(robo, estado["nfe"], estado["protocolo"])
    robo.tecla("Escape")
    robo.espera_sumir(estado["nfe"])


# What one step leaves to the next (the NF-e's window and protocol for its DANFE).
estado = {}

# Each step of the README's list, told by what it names, and how the road walks it (None: walked by the
# step after it, which continues it).
PASSOS = [
    (r"own data in Utilitários › Empresa", p.empresa),
    (r"^in Utilitários › Configurações por Módulo \(\"Alterar\"\), the certificate", p.certificado),
    (r"principal stock location in Cadastro › Local de Estoque", p.local_estoque),
    (r"^the customer in Cadastro › Pessoas", p.cliente),
    (r"seller's function in Cadastro › Funções and its commission in Cadastro › Comissão", cadastros.comissao),
    (r"^the seller in Cadastro › Pessoas, a person", vendedor),
    (r"product's group in Cadastro › Grupo", p.grupo),
    (r"^the product in Cadastro › Produtos", produto_sem_estoque),
    (r"month's DAS shares in Utilitários › Partilha do DAS", p.partilha_das),
    (r"receiving account in Cadastro › Contas and a cost centre in Cadastro › Centro de Custo", contas),
    (r"tab Pedido .*\"Conta Destino Recebimento Dinheiro\".*\"Plano de Contas Recebimento "
     r"Dinheiro\".*\"Centro Custo Recebimento Dinheiro\"", p.configuracao_recebimento),
    (r"^tab Pedido's \"Permite Venda Estoque Negativo\"", None),
    (r"tab NF-e \(Configurações Adicionais\) the NF-e's own \"Permite Venda Estoque Negativo\"",
     permite_estoque_negativo),
    (r"^the order in Movimento › Pedido", pedido),
    (r"^the order billed", lambda robo, principal: recebe_em_dinheiro(robo, principal)),
    (r"^its NF-e: .*\"Gerar NF-e\".*\"Envio Simplificado\"", nfe),
    (r"^and its DANFE: .*\"Salvar em formato PDF\"", danfe),
]


class Literal:
    """The captions the road uses while it walks a step, recorded where the robot acts on a widget by its
    name: what it types into, picks, ticks, presses and opens. A widget found by where it lies (the button
    beside a caption, a list's row) has no caption of its own to record."""

    def __init__(self, robo):
        self.usadas = []
        # Only the road's own calls: the robot's calls inside them (a list's item, the ribbon's "»") are
        # how it acts, not what the user is told to do.
        self.dentro = 0
        for metodo in ("clica", "preenche", "escolhe", "aba", "menu", "submenu"):
            original = getattr(robo, metodo)

            def gravando(*args, _original=original, _metodo=metodo, **kw):
                if self.dentro == 0:
                    nomes = args[:3] if _metodo == "submenu" else args[:2] if _metodo == "menu" else args[:1]
                    self.usadas.extend(n for n in nomes if isinstance(n, str))
                self.dentro += 1
                try:
                    return _original(*args, **kw)
                finally:
                    self.dentro -= 1

            setattr(robo, metodo, gravando)

    def confere(self, texto):
        """The captions used since the last check that the README's text does not name."""
        faltam = sorted({n for n in self.usadas if n not in texto})
        self.usadas = []
        return faltam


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
    continuado = anterior = ""
    for passo in passos:
        achados = [f for padrao, f in PASSOS if re.search(padrao, passo)]
        if len(achados) != 1:
            raise r.Falha("o passo do README %r casa com %d passos da estrada" % (passo, len(achados)))
        if achados[0] is None:
            continuado += passo + " "
            continue
        # A step is read with the one it continues ("tab Pedido's ...", "the order chosen again"): the
        # place named there is where the user still is.
        a_andar.append((achados[0], anterior + " " + continuado + passo))
        anterior = continuado + passo
        continuado = ""
    if len(a_andar) < 12:
        raise r.Falha("o README dá só %d passos da primeira venda" % len(a_andar))
    # The development login scripts/run prints: the company's ADMIN.
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    literal = Literal(robo)
    for andar, texto in a_andar:
        andar(robo, principal)
        faltam = literal.confere(texto)
        if faltam:
            raise r.Falha("a estrada usou %s, que o README não diz no passo %r" % (", ".join(map(repr, faltam)),
                                                                                texto.strip()[:200]))
    print("o README da primeira venda: %d passos andados, cada legenda usada nomeada no seu passo" % len(a_andar),
          flush=True)


if __name__ == "__main__":
    r.principal(caminho)

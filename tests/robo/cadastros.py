"""A new user's first registers on an empty install, through the windows only.

- The first product's group: its code typed in the product window finds nobody's group, so the group's
  search opens, and its "Incluir Novo" registers the group, which comes back to the product named.
- A salesperson with a commission of 5 %: the function and the commission registered first (Cadastro ›
  Funções, Cadastro › Comissão, "Geral", 5 % on cash and on term sales), given to the employee on the
  person's "Funcionario" tab by their codes and Enter (the names show beside them and are saved).
- An order of that salesperson billed on the default term, and the commission generated for the day in
  Financeiro › Pagamento Comissão: 5 % of the order's R$ 1.851,84 (1,5 kg at R$ 1.234,56) is R$ 92,59,
  rounded to the cent as money is.
"""
import re
import time

import principal as p
import robo as r

GRUPO = "BEBIDAS"
FUNCAO = "VENDEDOR"
COMISSAO = "CINCO POR CENTO"


def produto_com_grupo_novo(robo, principal):
    with robo.passo("Cadastro › Produtos"):
        produtos = p.abre(robo, principal, "Cadastro", "Produtos")
        robo.espera("Salvar", "push button", produtos)
    with robo.passo("um código de grupo que ninguém tem abre a pesquisa de grupos"):
        robo.preenche("Descrição", "CAFE TORRADO ROBO", "text", produtos)
        antes = robo.janelas()
        robo.preenche("Grupo", "1", "text", produtos)
        robo.tecla("Return")
        pesquisa = robo.espera_janela_nova(antes, prazo=30)
        if robo.papel(pesquisa) == "alert":
            raise r.Falha("o código do grupo respondeu: %s" % robo.arvore(pesquisa).replace("\n", " "))
        incluir = robo.espera("Incluir Novo", "push button", pesquisa)
        if not robo.habilitado(incluir):
            raise r.Falha("a pesquisa de grupos não oferece Incluir Novo")
    with robo.passo("Incluir Novo abre o cadastro de grupos"):
        antes = robo.janelas()
        robo.clica(incluir)
        grupos = robo.espera_janela_nova(antes, prazo=60)
        robo.espera("Salvar", "push button", grupos, prazo=30)
    with robo.passo("o grupo novo volta ao produto"):
        robo.preenche("Descrição", GRUPO, "text", grupos)
        antes = robo.janelas()
        robo.clica("Salvar", "push button", grupos)
        fim = time.monotonic() + 30
        while robo.visivel(grupos) or robo.visivel(pesquisa):
            m = p.mensagens(robo, antes)
            if m:
                raise r.Falha("o cadastro do grupo respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > fim:
                raise r.Falha("o grupo salvo não voltou ao produto")
            time.sleep(0.3)
        p.le_texto(robo, "Descrição do grupo", GRUPO, produtos)
    # The rest of the product as the main road types it; its group, typed again by its code, is found.
    p.produto_digitado(robo, produtos)
    with robo.passo("o produto salvo com o grupo novo"):
        p.salva(robo, produtos, "Produtos")
        robo.espera("CAFE TORRADO ROBO", "table cell", produtos, prazo=30)
    # Its first 10 kg, as the main road gives them: the order sells 1,5 kg.
    p.primeiro_estoque(robo, produtos)
    robo.tecla("Escape")
    robo.espera_sumir(produtos)


def comissao(robo, principal):
    """Cadastro › Comissão: 5 % on cash and on term sales for the function registered just before."""
    p.cadastro_simples(robo, principal, "Funções", FUNCAO, "Cadastro de Funções")
    with robo.passo("Cadastro › Comissão"):
        janela = p.abre(robo, principal, "Cadastro", "Comissão")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("a comissão de 5 % digitada"):
        robo.preenche("Descrição", COMISSAO, "text", janela)
        robo.escolhe("Função", FUNCAO, janela)
        robo.escolhe("Tipo Comissão", "Geral", janela)
        for legenda in ("Percentual à vista", "Percentual a prazo"):
            editor = robo.ao_lado(legenda, "text", janela)
            if editor is None:
                raise r.Falha("não há campo ao lado de %r" % legenda)
            robo.foca(editor)
            robo.tecla("ctrl+a", "BackSpace")
            robo.escreve("5")
            robo.tecla("Tab")
    with robo.passo("a comissão salva"):
        p.salva(robo, janela, "Comissão")
        robo.espera(COMISSAO, "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def funcionario(robo, pessoas):
    """The employee's function and commission typed by their codes on the "Funcionario" tab."""
    robo.clica(re.compile("Funcion[aá]rio"), "page tab", pessoas)
    p.codigo_ao_lado(robo, "Função", "1", FUNCAO, pessoas)
    p.codigo_ao_lado(robo, "Comissão", "1", COMISSAO, pessoas)


def vendedor_salvo_com_comissao(robo, principal):
    """The salesperson opened again: the function and the commission typed by code were saved."""
    with robo.passo("o vendedor aberto de novo guarda a função e a comissão"):
        robo.clica("Cadastro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pessoas", "push button", principal)
        pessoas = robo.espera_janela_nova(antes)
        # The list opens empty: Filtrar lists the people.
        robo.clica("Filtrar", "push button", pessoas)
        robo.clica(robo.espera("VENDEDOR ROBO", "table cell", pessoas, prazo=30))
        robo.clica("Alterar", "push button", pessoas)
        robo.espera("Salvar", "push button", pessoas, prazo=30)
        robo.clica(re.compile("Funcion[aá]rio"), "page tab", pessoas)
        p.espera_texto(robo, FUNCAO, pessoas)
        p.espera_texto(robo, COMISSAO, pessoas)
        antes = robo.janelas()
        robo.clica("Cancelar", "push button", pessoas)
        p.responde(robo, antes, "Deseja cancelar a operação", "Sim")
        robo.espera("Inserir", "push button", pessoas, prazo=30)
        robo.clica(robo.espera("VENDEDOR ROBO", "table cell", pessoas, prazo=30))
    robo.tecla("Escape")
    robo.espera_sumir(pessoas)


def comissao_gerada(robo, principal):
    """Financeiro › Pagamento Comissão › Gerar Comissão for today: the billed order's 5 %."""
    with robo.passo("Financeiro › Pagamento Comissão"):
        robo.clica("Financeiro", "page tab", principal)
        antes = robo.janelas()
        robo.clica("Pagamento Comissão", "push button", principal)
        janela = robo.espera_janela_nova(antes, prazo=60)
    with robo.passo("Gerar Comissão do dia"):
        robo.clica("Gerar Comissão", "push button", janela)
        antes = robo.janelas()
        robo.clica("Gerar", "push button", janela)
        fim = time.monotonic() + 30
        while robo.acha("VENDEDOR ROBO", "table cell", janela) is None:
            m = p.mensagens(robo, antes)
            if m:
                raise r.Falha("Gerar respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
            if time.monotonic() > fim:
                raise r.Falha("a geração não listou a comissão do VENDEDOR ROBO")
            time.sleep(0.3)
    with robo.passo("a comissão do pedido: 5 % de R$ 1.851,84"):
        robo.espera(re.compile(r"(R\$ )?92,59"), "table cell", janela, prazo=20)
    robo.tecla("Escape")


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.cliente(robo, principal)
    comissao(robo, principal)
    p.pessoa(robo, principal, "VENDEDOR ROBO", "Funcionário", cpf="52998224725", mais=lambda j: funcionario(robo, j))
    vendedor_salvo_com_comissao(robo, principal)
    p.local_estoque(robo, principal)
    produto_com_grupo_novo(robo, principal)
    p.pedido_faturado_a_prazo(robo, principal)
    comissao_gerada(robo, principal)


if __name__ == "__main__":
    r.principal(caminho)

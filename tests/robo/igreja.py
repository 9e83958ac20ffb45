"""The church's road, from the login on an empty install, through the windows only: the company made a
church in Utilitários › Empresa (its box "Igreja"), whose ribbon then shows the tab "Igreja"; the
offering type "DÍZIMO" with its chart entry and the cost centre and receiving account it includes from
its own window ("Incluir Novo"), and "OFERTA" the same; a board member; the responsible's look-up,
which lists the board, where a member of no board is included and told apart; a Sunday service's contribution of three gifts in
cash (a tithe by the member, an unidentified offering and an unidentified tithe), saved; then the report hub's "Igreja" family, shown only to a church: "Relação de
Contribuição" confirmed to its preview, exported to PDF and read back.

The expected values: the report sums a day's gifts by offering type: the tithes of R$ 150,00 and
R$ 30,00 one line of R$ 180,00, the offering of R$ 50,00 another; the day's cash R$ 230,00, card
R$ 0,00 and total R$ 230,00; the report's totals the same, its lines counted 2.
"""
import os
import re
import subprocess

import principal as p
import relatorios as rel
import robo as r

MEMBRO = "JOÃO BATISTA"


def igreja(robo, janela):
    robo.clica("Igreja", "check box", janela)


def inclui_na_lista(robo, janela, botao, descricao):
    """"Incluir Novo" beside a list: its register opens on a new row, saved with its description; back in
    the window, the list shows the new row chosen."""
    antes = robo.janelas()
    robo.clica(botao, "push button", janela)
    cadastro = robo.espera_janela_nova(antes, prazo=30)
    robo.espera("Salvar", "push button", cadastro, prazo=30)
    robo.preenche("Descrição", descricao, "text", cadastro)
    robo.clica("Salvar", "push button", cadastro)
    p.ate_que(robo, antes, lambda: not robo.visivel(cadastro), "Salvar", "o cadastro não voltou à oferta")


def tipos_de_oferta(robo, principal, nomes):
    """Igreja › Tipo de Oferta: each type with its chart entry, cost centre and receiving account; the
    first type finds the two lists empty, and fills them with their "Incluir Novo"."""
    with robo.passo("Igreja › Tipo de Oferta"):
        janela = p.abre(robo, principal, "Igreja", "Tipo de Oferta")
    for n, nome in enumerate(nomes):
        with robo.passo("%s: o plano de contas, o centro de custo e a conta que recebe" % nome):
            if n:
                robo.clica("Inserir", "push button", janela)
            robo.espera("Salvar", "push button", janela)
            robo.preenche("Nome", nome, "text", janela)
            p.escolhe_plano(robo, janela, "Plano de Contas", p.RAMOS_RECEITAS, p.VENDAS_EM_DINHEIRO, "VENDAS EM DINHEIRO")
            if n == 0:
                inclui_na_lista(robo, janela, "Incluir novo centro de custo", "MINISTÉRIO")
                inclui_na_lista(robo, janela, "Incluir nova conta", "CAIXA DA IGREJA")
            robo.escolhe("Centro de Custo", re.compile(".*MINISTÉRIO.*"), janela)
            robo.escolhe("Conta Recebimento", re.compile(".*CAIXA DA IGREJA.*"), janela)
        with robo.passo("%s salvo" % nome):
            p.salva(robo, janela, "Tipo de Oferta")
            robo.espera(nome, "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def membro(robo, principal):
    with robo.passo("Igreja › Membro"):
        janela = p.abre(robo, principal, "Igreja", "Membro")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o membro da diretoria digitado"):
        robo.preenche("Nome", MEMBRO, "text", janela)
        # A CPF whose two check digits follow the Receita Federal's modulo-11 rule.
        robo.preenche("CPF", "52998224725", "text", janela)
        robo.escolhe("Membro Diretoria", "Sim", janela)
        # A member is reached by phone: the mobile's mask takes the digits from its start.
        robo.foca("Celulares", "text", janela)
        robo.tecla("Home")
        robo.escreve("31999990001")
    with robo.passo("o membro salvo"):
        p.salva(robo, janela, "Membro")
        robo.espera(MEMBRO, "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def oferta(robo, janela, codigo, nome, tipo, valor):
    """A gift line: the member by code (none: unidentified), the offering type, the value, in cash."""
    if codigo:
        p.codigo_ao_lado(robo, "Membro", codigo, nome, janela)
    else:
        robo.foca(robo.ao_lado("Membro", "text", janela))
        robo.tecla("ctrl+a", "BackSpace")
    robo.escolhe("Tipo Oferta", tipo, janela)
    robo.preenche("Valor Contribuição", valor, "text", janela)
    robo.clica("Adicionar", "push button", janela)
    robo.espera(valor, "table cell", janela, prazo=30)


def contribuicao(robo, principal):
    with robo.passo("Igreja › Contribuições"):
        janela = p.abre(robo, principal, "Igreja", "Contribuições")
        robo.espera("Atualizar", "push button", janela)
    with robo.passo("a pesquisa do responsável: membros da diretoria"):
        antes = robo.janelas()
        robo.clica(robo.ao_lado("Responsável", "push button", janela))
        pesquisa = robo.espera_janela_nova(antes, prazo=30)
        # The look-up says it lists the board's members alone.
        robo.espera("Pesquisa de Membros da diretoria", "label", pesquisa)
    with robo.passo("Incluir Novo de um membro fora da diretoria"):
        antes = robo.janelas()
        robo.clica("Incluir Novo", "push button", pesquisa)
        cadastro = robo.espera_janela_nova(antes, prazo=30)
        robo.espera("Salvar", "push button", cadastro, prazo=30)
        robo.preenche("Nome", "MARIA DOS SANTOS", "text", cadastro)
        # A CPF whose two check digits follow the Receita Federal's modulo-11 rule.
        robo.preenche("CPF", "11144477735", "text", cadastro)
        robo.foca("Celulares", "text", cadastro)
        robo.tecla("Home")
        robo.escreve("31999990002")
        robo.clica("Salvar", "push button", cadastro)
        # Saved, the member is of no board: the look-up says why it cannot be the one chosen.
        p.responde(robo, antes, "O cadastro foi incluído, mas não pode ser escolhido aqui: esta pesquisa lista só "
                   "membros da diretoria", "OK", prazo=30)
        robo.clica("Cancelar", "push button", pesquisa)
        robo.espera_sumir(pesquisa)
    with robo.passo("o responsável e a descrição do culto"):
        p.codigo_ao_lado(robo, "Responsável", "1", MEMBRO, janela)
        robo.preenche("Descrição", "CULTO DE DOMINGO", "text", janela)
    with robo.passo("as ofertas do culto"):
        robo.clica("Dados Membros", "page tab", janela)
        robo.clica("Incluir", "push button", janela)
        oferta(robo, janela, "1", MEMBRO, "DÍZIMO", "150,00")
        oferta(robo, janela, None, None, "OFERTA", "50,00")
        oferta(robo, janela, None, None, "DÍZIMO", "30,00")
        # The window's totals per offering type tell the member's gifts from the unidentified ones.
        robo.espera("DÍZIMO - NÃO IDENTIFICADO", "table cell", janela)
        robo.clica("Cancelar", "push button", janela)
    with robo.passo("a contribuição gravada"):
        antes = robo.janelas()
        robo.clica("Atualizar", "push button", janela)
        p.responde(robo, antes, "Deseja preencher o valor apresentado com o total apurado", "Sim")
        p.responde(robo, antes, "sem testemunhas", "Não")
        robo.espera("CULTO DE DOMINGO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def recibo_do_dizimo(robo, principal):
    """The member's tithe, its receipt printed from Opções Contribuição › Imprimir Recibo: the receipt
    numbered by the contribution's code (its "Código" in the list, the first contribution's 1), referring
    to the tithe in cash, printed to a PDF file with Qt's own print dialog and read back."""
    arquivo = os.path.join(robo.inst.raiz, "recibo-dizimo.pdf")
    with robo.passo("a contribuição aberta"):
        janela = p.abre(robo, principal, "Igreja", "Contribuições", inserir=False)
        robo.clica(robo.espera("CULTO DE DOMINGO", "table cell", janela, prazo=30), duplo=True)
        robo.clica("Dados Membros", "page tab", janela)
        robo.clica(robo.espera(re.compile(r"(R\$ )?150,00"), "table cell", janela, prazo=30))
    with robo.passo("Opções Contribuição › Imprimir Recibo"):
        antes = robo.janelas()
        robo.menu("Opções Contribuição", "Imprimir Recibo", janela)
        recibo = robo.espera_janela_nova(antes, prazo=30)
        if robo.nome_de(recibo) != "Emissão de Recibos":
            raise r.Falha("Imprimir Recibo abriu %r: %s" % (robo.nome_de(recibo), robo.arvore(recibo).replace("\n", " ")[:400]))
        p.le_texto(robo, "Número", "1", recibo)
        referente = robo.ao_lado("Referente a", None, recibo)
        if "RECEBIMENTO REFERENTE A DÍZIMO FORMA DE PAGAMENTO: DINHEIRO" not in robo.texto(referente):
            raise r.Falha("o recibo se refere a %r" % robo.texto(referente))
    with robo.passo("o recibo impresso em PDF"):
        p.imprime_em_pdf(robo, recibo, arquivo, "o recibo")
        texto = re.sub(r"\s+", " ", subprocess.run(["pdftotext", "-layout", arquivo, "-"], capture_output=True,
                                                    text=True, check=True).stdout)
        with open(os.path.join(robo.pasta, "recibo.txt"), "w") as f:
            f.write(texto)
        # The receipt's heading with its number, the tithe's amount and what it refers to.
        for esperado in (r"Recibo\s+1\b", r"150,00", r"RECEBIMENTO REFERENTE A DÍZIMO"):
            if not re.search(esperado, texto):
                raise r.Falha("o recibo impresso não traz %r: %s" % (esperado, texto[:600]))
    robo.tecla("Escape")
    robo.espera_sumir(recibo)
    with robo.passo("a contribuição gravada de novo, como estava"):
        antes = robo.janelas()
        robo.clica("Atualizar", "push button", janela)
        # The presented amount is the found one already: only the witnesses are asked for.
        p.responde(robo, antes, "sem testemunhas", "Não")
        robo.espera("CULTO DE DOMINGO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, igreja)
    robo.espera("Igreja", "page tab", principal)
    tipos_de_oferta(robo, principal, ("DÍZIMO", "OFERTA"))
    membro(robo, principal)
    contribuicao(robo, principal)
    recibo_do_dizimo(robo, principal)
    rel.relatorio(robo, principal, "Igreja", "Relação de Contribuição",
                  [rel.hoje(), r"DÍZIMO\s+R\$ ?180,00", r"OFERTA\s+R\$ ?50,00",
                   r"Dinheiro:\s+R\$ ?230,00\s+Cartão:\s+R\$ ?0,00\s+Total:\s+R\$ ?230,00",
                   r"Total Registros:\s+2\s+Total Dinheiro:\s+R\$ ?230,00\s+Total Cartão:\s+R\$ ?0,00\s+"
                   r"Total Geral:\s+R\$ ?230,00"],
                  legendas=("Período",))


if __name__ == "__main__":
    r.principal(caminho)

"""The fleet road, from the login on an empty install, through the windows only, in two parts.

Part 1, the vehicle: a vehicle type of two axles (a single steering one, a dual traction one); the
truck of that type; two tyres; the truck reopened, a tyre fitted on a position and moved to another,
each at the km typed; a fuelling and a maintenance bill with its payable; the truck's km read back.

Part 2, the trip: the truck, its driver and a customer; a trip typed and saved, invoiced into a
receivable title, and made into a CT-e; a route, an order of a customer of that route and the load
list made of it.

The expected values come from the rules as the program publishes them to its users: the positions of
an axle (a single axle has two tyres, a dual one four: the outer and inner of each side); a vehicle's
km is the highest km recorded for it (fuellings, maintenance, tyre moves); a trip's title is its
freight; the load list carries the orders of its route.
"""
import datetime
import re
import time

import boleto as b
import cte as c
import mdfe as m
import principal as p
import robo as r

PLACA = "ABC1D23"
# The lists show a plate with its dash, as the fleet register keeps it.
PLACA_LISTA = "ABC-1D23"


def tipo_veiculo(robo, principal):
    """Cadastro › Tipo Veículo: "TOCO", a single steering axle (1, SIMPLES) and a dual traction axle
    (2, DUPLO), each added with "Inserir Item" and kept with "Salvar Item"."""
    with robo.passo("Cadastro › Tipo Veículo"):
        janela = p.abre(robo, principal, "Cadastro", "Tipo Veículo")
        robo.espera("Salvar", "push button", janela)
        robo.preenche("Descrição", "TOCO", "text", janela)
    for codigo, nome, tracao in (("1", "SIMPLES", False), ("2", "DUPLO", True)):
        with robo.passo("o eixo %s" % nome):
            robo.clica("Inserir Item", "push button", janela)
            robo.preenche("Eixo", codigo, "text", janela)
            robo.tecla("Return")
            p.espera_texto(robo, nome, janela)
            if tracao:
                b.marca(robo, "Eixo Tracionado", janela)
            robo.clica("Salvar Item", "push button", janela)
            robo.espera(nome, "table cell", janela, prazo=20)
    with robo.passo("o tipo de veículo salvo"):
        p.salva(robo, janela, "Tipo Veículo")
        robo.espera("TOCO", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def do_tipo(robo, janela):
    # The type registered above is the company's first: code 1.
    p.codigo_ao_lado(robo, "Tipo Veículo", "1", "TOCO", janela)


def pneus(robo, principal, referencias):
    """Cadastro › Pneus: each tyre with its brand, model and reference, bought of the supplier (the
    install's second person)."""
    with robo.passo("Cadastro › Pneus"):
        janela = p.abre(robo, principal, "Cadastro", "Pneus")
        robo.espera("Salvar", "push button", janela)
    for n, referencia in enumerate(referencias):
        with robo.passo("o pneu %s" % referencia):
            if n:
                robo.clica("Inserir", "push button", janela)
                robo.espera("Salvar", "push button", janela)
            b.digita_data(robo, "Data de Aquisição", r.hoje(), janela)
            robo.escolhe("Status", re.compile("Novo.*", re.I), janela)
            robo.preenche("Valor", "1.200,00", "text", janela)
            robo.preenche("Modelo", "MIXED", "text", janela)
            robo.preenche("Marca", "RODA FIRME", "text", janela)
            robo.preenche("Referência", referencia, "text", janela)
            p.codigo_ao_lado(robo, "Fornecedor", "2", "POSTO ROBO LTDA", janela)
            p.salva(robo, janela, "Pneus")
            robo.espera(referencia, "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def lista(robo, principal, aba, botao):
    """The register a ribbon button opens, on its list."""
    robo.clica(aba, "page tab", principal)
    antes = robo.janelas()
    robo.clica(botao, "push button", principal)
    return robo.espera_janela_nova(antes)


def fecha_edicao(robo, janela):
    """Cancelar over a record opened only to be read (its question, if it asks, answered Sim), then the
    window closed."""
    antes = robo.janelas()
    robo.clica("Cancelar", "push button", janela)
    fim = time.monotonic() + 5
    while time.monotonic() < fim:
        m = p.mensagens(robo, antes)
        if m:
            robo.clica("Sim", "push button", m[-1])
            robo.espera_sumir(m[-1])
            break
        if robo.acha("Inserir", "push button", janela) is not None:
            break
        time.sleep(0.2)
    robo.espera("Inserir", "push button", janela, prazo=20)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def abre_veiculo(robo, principal):
    """The truck, chosen in the vehicles' list and opened for editing."""
    veiculos = lista(robo, principal, "Cadastro", "Veículos")
    robo.clica(robo.espera("CAMINHAO ROBO", "table cell", veiculos, prazo=30))
    p.altera_registro(robo, veiculos)
    return veiculos


def km(robo, antes, valor):
    """The km prompt, its question inside it, answered."""
    d = None
    fim = time.monotonic() + 30
    while d is None:
        novas = p.mensagens(robo, antes)
        d = next((j for j in novas if robo.acha("Qual é o Km atual do veículo?", "label", j) is not None), None)
        if d is None and novas and time.monotonic() > fim - 25:
            raise r.Falha("esperava a pergunta do Km; veio: %s" % robo.arvore(novas[-1]).replace("\n", " "))
        if time.monotonic() > fim:
            raise r.Falha("a pergunta do Km não apareceu")
        time.sleep(0.3)
    robo.foca(robo.todos(d, "text")[0])
    robo.tecla("ctrl+a", "BackSpace")
    robo.escreve(valor)
    robo.clica("OK", "push button", d)
    robo.espera_sumir(d)


def monta(robo, janela, posicao, referencia, quilometragem):
    """A tyre fitted on an empty position: the question, the km, the loose tyre picked."""
    antes = robo.janelas()
    robo.clica(robo.espera("Posição " + posicao, None, janela, prazo=20))
    p.responde(robo, antes, "Deseja atribuir um pneu a esta posição", "Sim")
    km(robo, antes, quilometragem)
    pesquisa = robo.espera_janela_nova(antes, prazo=30)
    robo.clica(robo.espera(referencia, "table cell", pesquisa, prazo=30))
    robo.clica("Confirmar", "push button", pesquisa)
    robo.espera_sumir(pesquisa)


def monta_e_move(robo, principal):
    with robo.passo("o caminhão reaberto: os pneus"):
        janela = abre_veiculo(robo, principal)
        robo.aba("Pneus", janela)
        # A single axle's two places and a dual axle's four: the outer and inner of each side.
        for posicao in ("1EE", "1DE", "2EE", "2EI", "2DI", "2DE"):
            robo.espera("Posição " + posicao, None, janela, prazo=20)
    with robo.passo("o pneu montado no eixo dianteiro"):
        monta(robo, janela, "1EE", "RF-001", "1000")
        robo.espera("RF-001", "label", janela, prazo=20)
    with robo.passo("o pneu removido"):
        antes = robo.janelas()
        robo.clica("Remover", "push button", janela)
        p.responde(robo, antes, "Confirma a remoção do Pneu", "Sim")
        km(robo, antes, "1200")
        fim = time.monotonic() + 20
        while robo.acha("RF-001", "label", janela) is not None:
            if time.monotonic() > fim:
                raise r.Falha("o pneu removido ainda aparece na posição")
            time.sleep(0.3)
    with robo.passo("o pneu montado no outro lado"):
        monta(robo, janela, "1DE", "RF-001", "1200")
        robo.espera("RF-001", "label", janela, prazo=20)
        robo.espera("1DE", "label", janela)
        # Its km is what it ran fitted: from 1.000 to 1.200.
        robo.espera("200,00", "label", janela)
    fecha_edicao(robo, janela)


def historico_do_pneu(robo, principal):
    """Cadastro › Pneus, the tyre's history: fitted at 1EE, taken off, fitted at 1DE."""
    with robo.passo("o histórico do pneu"):
        janela = lista(robo, principal, "Cadastro", "Pneus")
        robo.clica(robo.espera("RF-001", "table cell", janela, prazo=30))
        p.altera_registro(robo, janela)
        robo.aba("Histórico", janela)
        for posicao in ("1EE", "1DE"):
            robo.espera(posicao, "table cell", janela, prazo=20)
    fecha_edicao(robo, janela)


def placa(robo, janela):
    robo.preenche("Placa", PLACA, "text", janela)
    robo.tecla("Return")
    p.espera_texto(robo, "CAMINHAO ROBO", janela)


def abastecimento(robo, principal):
    """Movimento › Abastecimentos: 100 litres of diesel for R$ 600,00 at km 2.000, of the supplier."""
    with robo.passo("Movimento › Abastecimentos"):
        janela = p.abre(robo, principal, "Movimento", "Abastecimentos")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("o abastecimento digitado"):
        placa(robo, janela)
        robo.preenche("KM Veículo", "2000", "text", janela)
        robo.preenche("Litragem", "100", "text", janela)
        robo.preenche("Valor Total", "600,00", "text", janela)
        robo.escolhe("Combustível", "Diesel", janela)
        p.codigo_ao_lado(robo, "Fornecedor", "2", "POSTO ROBO LTDA", janela)
    with robo.passo("o abastecimento salvo"):
        p.salva(robo, janela, "Abastecimentos")
        robo.espera(PLACA_LISTA, "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def despesa(robo, principal):
    """Movimento › Manutenção de Veículos: a brake job of R$ 350,00 at km 2.100, of the supplier; its
    payable taken, due on the date the calendar proposes."""
    with robo.passo("Movimento › Manutenção de Veículos"):
        janela = p.abre(robo, principal, "Movimento", "Manutenção de Veículos")
        robo.espera("Salvar", "push button", janela)
    with robo.passo("a manutenção digitada"):
        placa(robo, janela)
        robo.preenche("KM", "2100", "text", janela)
        robo.preenche("Descrição", "TROCA DE PASTILHAS", "text", janela)
        robo.preenche("Valor", "350,00", "text", janela)
        b.marca(robo, "Finalizado", janela)
        p.codigo_ao_lado(robo, "Fornecedor", "2", "POSTO ROBO LTDA", janela)
        # Authorised by the employee, the install's first person.
        p.codigo_ao_lado(robo, "Autorizador", "1", "VENDEDOR ROBO", janela)
    with robo.passo("a manutenção salva com o título a pagar"):
        antes = robo.janelas()
        robo.clica("Salvar", "push button", janela)
        p.responde(robo, antes, "Deseja incluir um Título a Pagar referente a este lançamento", "Sim")
        data = robo.espera("Selecione a Data de vencimento!", "label", prazo=30)
        dialogo = data.parent
        while robo.papel(dialogo) not in ("dialog", "frame", "window"):
            dialogo = dialogo.parent
        robo.clica("OK", "push button", dialogo)
        robo.espera_sumir(dialogo)
        robo.espera("TROCA DE PASTILHAS", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def km_do_veiculo(robo, principal, esperado):
    """The truck's "Km Atual", the highest km recorded for it."""
    with robo.passo("o Km atual do caminhão"):
        janela = abre_veiculo(robo, principal)
        p.le_texto(robo, "Km Atual", esperado, janela)
    fecha_edicao(robo, janela)


def caminho_veiculo(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    # The fleet's windows show for a carrier.
    p.empresa(robo, principal, m.transportadora)
    p.vendedor(robo, principal)
    # The supplier of tyres, fuel and repairs; CNPJ 12.345.678/0001-95 by the Receita Federal's rule.
    p.pessoa(robo, principal, "POSTO ROBO LTDA", "Fornecedor", "12345678000195")
    tipo_veiculo(robo, principal)
    m.veiculo(robo, principal, do_tipo)
    pneus(robo, principal, ("RF-001", "RF-002"))
    monta_e_move(robo, principal)
    historico_do_pneu(robo, principal)
    abastecimento(robo, principal)
    despesa(robo, principal)
    km_do_veiculo(robo, principal, "2100")


def viagem_da_lista(robo, principal):
    """Movimento › Controle de Viagens on its list, the road's trip chosen."""
    janela = lista(robo, principal, "Movimento", "Controle de Viagens")
    robo.clica(robo.espera(PLACA_LISTA, "table cell", janela, prazo=30))
    return janela


def classificacao_da_fatura(robo, antes):
    """The title's chart-of-accounts entry, asked after the due date where the company keeps a chart (a
    new company's starting one): an income entry of level 3. The trip's company keeps no cost centre,
    which is then not asked."""
    plano = robo.espera_janela_nova(antes, prazo=60)
    if robo.papel(plano) == "alert":
        raise r.Falha("a fatura não pediu o plano de contas: %s" % robo.arvore(plano).replace("\n", " "))
    for ramo in (re.compile(r"1 - RECEBIMENTOS"), re.compile(r"1\.01 - RECEITAS OPERACIONAIS")):
        robo.clica(robo.espera(ramo, None, plano, prazo=30))
        robo.tecla("Right")
    robo.clica(robo.espera(re.compile(r"1\.01\.\d+ - .*"), None, plano, prazo=30))
    robo.clica("Selecionar", "push button", plano)
    robo.espera_sumir(plano)


def viagem_faturada(robo, principal):
    """Opções › Faturar Controle de Viagens: the due date the calendar proposes, asked inside it; the
    trip becomes one receivable title of its freight."""
    with robo.passo("Opções › Faturar Controle de Viagens"):
        janela = viagem_da_lista(robo, principal)
        antes = robo.janelas()
        robo.menu("Opções", "Faturar Controle de Viagens", janela)
        pergunta = robo.espera("Informe a data de vencimento", "label", prazo=30)
        dialogo = pergunta.parent
        depois_da_data = robo.janelas()
        robo.clica("OK", "push button", dialogo)
        robo.espera_sumir(dialogo)
        classificacao_da_fatura(robo, depois_da_data)
        p.responde(robo, antes, "Controle de viagem faturado com sucesso!", "OK", prazo=60)
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    with robo.passo("o título da viagem a receber"):
        titulos = lista(robo, principal, "Financeiro", "Títulos a Receber")
        # The trip's title is its freight.
        robo.espera(re.compile(r"(R\$ )?" + re.escape(m.FRETE_VIAGEM)), "table cell", titulos, prazo=30)
        robo.espera("CLIENTE ROBO LTDA", "table cell", titulos)
    robo.tecla("Escape")
    robo.espera_sumir(titulos)


def viagem_em_cte(robo, principal):
    """Opções › Gerar CTe: the CT-e window opens filled from the trip (its parties, weight and freight),
    is saved, and the trip is then linked to it."""
    with robo.passo("Opções › Gerar CTe"):
        janela = viagem_da_lista(robo, principal)
        antes = robo.janelas()
        robo.menu("Opções", "Gerar CTe", janela)
        p.numeracao(robo)
        cte = robo.espera("Emissão de CT-e", None, prazo=60)
    with robo.passo("o CFOP da prestação entre estados, dito"):
        # The trip starts and ends in different states: the CT-e's CFOP is the interstate one, and the
        # window says it changed the company's.
        p.responde(robo, antes, r"O CFOP 5\.353 foi trocado por 6\.353: a prestação começa e termina em estados "
                   r"diferentes\.", "OK")
    with robo.passo("o CT-e preenchido pela viagem"):
        robo.escolhe("Tomador", "Remetente", cte)
        robo.clica("Valores do CTe", "page tab", cte)
        p.le_texto(robo, "Valor Frete", "R$ " + m.FRETE_VIAGEM, cte)
        robo.clica("Dados", "page tab", cte)
        robo.clica("Remetente", "page tab", cte)
        p.espera_texto(robo, "CLIENTE ROBO LTDA", cte)
    with robo.passo("o documento e a carga do CT-e"):
        # What the trip does not hold: the NF-e of the goods, the predominant product and the quantity.
        chave = c.chave_nfe_do_remetente(r.hoje())
        robo.clica("Documentos Vinculados", "page tab", cte)
        robo.clica("Adicionar Manual", "push button", cte)
        robo.preenche("Chave NF-e", chave, "text", cte)
        robo.preenche("Peso", "1000", "text", cte)
        robo.preenche("Valor Total", "8.500,00", "text", cte)
        robo.clica("Gravar", "push button", cte)
        robo.espera(chave, "table cell", cte, prazo=20)
        robo.clica("Mercadoria", "page tab", cte)
        robo.preenche("Produto predominante", "CAFE TORRADO", "text", cte)
        robo.preenche("Quantidade", "1000", "text", cte)
        robo.escolhe("Tipo de Medida", re.compile(r"Quilo\(s\)"), cte)
        robo.clica("Gravar", "push button", cte)
        robo.espera("Quilo(s)", "table cell", cte, prazo=20)
    with robo.passo("o CT-e da viagem salvo"):
        p.salva(robo, cte, "CT-e")
        robo.espera("Não Processado", "table cell", cte, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(cte)
    with robo.passo("a viagem já tem o seu CT-e"):
        janela = viagem_da_lista(robo, principal)
        antes = robo.janelas()
        robo.menu("Opções", "Gerar CTe", janela)
        p.responde(robo, antes, "Já existe um CTe vinculado", "OK")
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def rota(robo, principal):
    with robo.passo("Cadastro › Controle de Rota"):
        janela = p.abre(robo, principal, "Cadastro", "Controle de Rota")
        robo.espera("Salvar", "push button", janela)
        robo.preenche("Rota", "ROTA NORTE", "text", janela)
    with robo.passo("a rota salva"):
        p.salva(robo, janela, "Controle de Rota")
        robo.espera("ROTA NORTE", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def pedido_da_rota(robo, principal):
    """Movimento › Pedido: the customer (the install's second person) sold by the employee (the first),
    on the route, of the road's product."""
    with robo.passo("Movimento › Pedido"):
        pedidos = p.abre(robo, principal, "Movimento", "Pedido")
        robo.espera("Incluir Item", "push button", pedidos)
    with robo.passo("o pedido da rota"):
        robo.preenche("Destinatário", "2", "text", pedidos)
        robo.tecla("Return")
        p.espera_texto(robo, "CLIENTE ROBO LTDA", pedidos)
        robo.preenche("Vendedor", "1", "text", pedidos)
        robo.tecla("Return")
        p.espera_texto(robo, "VENDEDOR ROBO", pedidos)
        robo.escolhe("Rota", re.compile(".*ROTA NORTE.*"), pedidos)
        p.item_do_produto(robo, pedidos)
    with robo.passo("o pedido salvo"):
        p.salva(robo, pedidos, "Pedido")
        robo.espera("CLIENTE ROBO LTDA", "table cell", pedidos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(pedidos)


def romaneio(robo, principal):
    """Movimento › Romaneio: the load list made of the route's order, the truck's driver added."""
    with robo.passo("Movimento › Romaneio"):
        janela = lista(robo, principal, "Movimento", "Romaneio")
        antes = robo.janelas()
        robo.clica("Inserir", "push button", janela)
        dialogo = robo.espera("Pesquisa Pedidos", "dialog", prazo=30)
    with robo.passo("os pedidos da rota"):
        robo.clica("Filtrar Rota", "check box", dialogo)
        robo.escolhe("Rotas", re.compile(".*ROTA NORTE.*"), dialogo)
        robo.clica("Filtrar", "push button", dialogo)
        robo.espera("CLIENTE ROBO LTDA", "table cell", dialogo, prazo=30)
        robo.clica("Marcar Todos", "push button", dialogo)
        robo.espera("Sim", "table cell", dialogo, prazo=20)
    with robo.passo("o romaneio montado com o motorista"):
        robo.clica("Exportar", "push button", dialogo)
        p.responde(robo, antes, "Deseja adicionar motorista", "Sim", prazo=30)
        pesquisa = robo.espera_janela_nova(antes, prazo=30)
        robo.clica(robo.espera("VENDEDOR ROBO", "table cell", pesquisa, prazo=30))
        robo.clica("Confirmar", "push button", pesquisa)
        robo.espera_sumir(pesquisa)
        # The list names the orders it carries, on their route, still open.
        descricao = re.compile(r"\s*ROMANEIO REF\. PEDIDO\(S\): 1\s*")
        robo.espera(descricao, "table cell", janela, prazo=30)
        robo.espera("ROTA NORTE", "table cell", janela)
        robo.espera("Aberto", "table cell", janela)
    with robo.passo("o romaneio com o seu motorista e o seu pedido"):
        robo.clica(robo.espera(descricao, "table cell", janela))
        robo.clica("Alterar", "push button", janela)
        p.espera_texto(robo, "VENDEDOR ROBO", janela)
        # The order's goods, 1,5 kg of the product, loaded.
        robo.espera("CAFE TORRADO ROBO", "table cell", janela, prazo=20)
        robo.espera("1,500", "table cell", janela)
        antes = robo.janelas()
        robo.clica("Cancelar", "push button", janela)
        p.responde(robo, antes, "Deseja realmente cancelar a operação", "Sim")
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def caminho_viagem(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, m.transportadora)
    p.vendedor(robo, principal)
    p.cliente(robo, principal)
    m.veiculo(robo, principal)
    m.viagem(robo, principal)
    viagem_faturada(robo, principal)
    viagem_em_cte(robo, principal)
    rota(robo, principal)
    p.local_estoque(robo, principal)
    p.grupo(robo, principal)
    p.produto(robo, principal)
    pedido_da_rota(robo, principal)
    romaneio(robo, principal)


def caminho(robo):
    if robo.parte == 1:
        caminho_veiculo(robo)
    else:
        caminho_viagem(robo)


if __name__ == "__main__":
    r.principal(caminho)

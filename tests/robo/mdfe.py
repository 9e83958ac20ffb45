"""The manifest road, from the login on an empty install, through the windows only: a carrier's data,
certificate and the MDF-e section in homologation, its driver and its truck; an MDF-e opened with a
third party's NF-e, sent to the local authority and authorised, then closed (encerramento) at the
end of the trip.

Expected values come from the MDF-e layout (the access key's fields and its modulo-11 digit) and the
authority's answer tables, never from what the program wrote.
"""
import datetime
import os
import re
import subprocess
import time

import boleto as b
import cte as c
import principal as p
import relatorios as rel
import robo as r

# The trip typed: order number 77, a freight of R$ 1.500,00.
PEDIDO_VIAGEM = "77"
FRETE_VIAGEM = "1.500,00"


def transportadora(robo, janela):
    """The carrier's data, and the CEP of its address the MDF-e's issuer group requires: São José do
    Alegre's, 37510-000."""
    c.transportadora(robo, janela)
    robo.preenche("CEP", "37510000", "text", janela)
    robo.tecla("Tab")


def veiculo(robo, principal, mais=None):
    """Cadastro › Veículos: the carrier's own truck, plate ABC1D23 of the Mercosur pattern, licensed in
    MG, driven by the employee registered above (the install's first person); mais(robo, janela), when
    given, types what another road needs of the truck before it is saved."""
    with robo.passo("Cadastro › Veículos"):
        veiculos = p.abre(robo, principal, "Cadastro", "Veículos")
        robo.espera("Salvar", "push button", veiculos)
    with robo.passo("o caminhão digitado"):
        robo.preenche("Placa", "ABC1D23", "text", veiculos)
        robo.preenche("Descrição", "CAMINHAO ROBO", "text", veiculos)
        # RENAVAM 0063925034-3, eleven digits: its last digit by DENATRAN's modulo-11 rule over the
        # first ten; read back whole.
        robo.preenche("RENAVAM", "00639250343", "text", veiculos)
        p.le_texto(robo, "RENAVAM", "00639250343", veiculos)
        robo.preenche("Tara (KG)", "8000", "text", veiculos)
        robo.preenche("Capacidade (KG)", "20000", "text", veiculos)
        robo.preenche("Capacidade (M³)", "60", "text", veiculos)
        proprio = robo.espera("Próprio", "check box", veiculos)
        if not robo.estado(proprio, robo.a.STATE_CHECKED):
            robo.clica(proprio)
        robo.preenche("UF", "MG", "text", veiculos)
        robo.tecla("Return")
        robo.preenche("Motorista", "1", "text", veiculos)
        robo.tecla("Return")
        p.espera_texto(robo, "VENDEDOR ROBO", veiculos)
        if mais:
            mais(robo, veiculos)
    with robo.passo("o caminhão salvo"):
        p.salva(robo, veiculos, "Veículos")
        robo.espera("CAMINHAO ROBO", "table cell", veiculos, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(veiculos)


def chave_nfe_de_terceiros(hoje):
    """The NF-e of the goods this truck carries, a third party's, keyed as the NF-e layout has it: state
    41 (PR), year and month, the issuer's CNPJ 04.252.011/0001-10, model 55, series 001, number 456,
    issue type 1, the random code and the modulo-11 digit."""
    corpo = "41" + hoje.strftime("%y%m") + "04252011000110" + "55" + "001" + "000000456" + "1" + "00004560"
    return corpo + str(p.digito_chave(corpo))


def municipio(robo, janela, legenda, codigo, nome):
    editor = robo.espera(legenda, "text", janela)
    robo.foca(editor)
    robo.tecla("ctrl+a", "BackSpace")
    robo.escreve(codigo)
    robo.tecla("Return")
    p.espera_texto(robo, nome, janela)


def grava(robo, janela, linha):
    """A panel's Gravar: no message may come back, and its list then shows the row."""
    antes = robo.janelas()
    robo.clica("Gravar", "push button", janela)
    p.ate_que(robo, antes, lambda: robo.todos(janela, "table cell", lambda o: robo._casa(o, linha)), "Gravar",
              "a lista não mostra %r" % getattr(linha, "pattern", linha))


def mdfe_digitado(robo, janela):
    """The manifest page by page: own cargo from São Paulo to Curitiba, its value and weight, the
    third party's NF-e, the truck and its driver."""
    with robo.passo("os dados do MDF-e"):
        robo.escolhe("Tipo Emitente", "Transporte Carga Própria", janela)
        # The IBGE codes of São Paulo and Curitiba.
        municipio(robo, janela, "Local de coleta", "3550308", "São Paulo")
        municipio(robo, janela, "Local de entrega", "4106902", "Curitiba")
        # A third party's NF-e brings no value nor weight: the cargo's are typed, once the window is told
        # they are given by hand (the totals are otherwise the documents' and read-only).
        b.marca(robo, "Informar Valores Manualmente", janela)
        robo.preenche("Valor Carga", "5.000,00", "text", janela)
        robo.preenche("Peso Carga", "150", "text", janela)
        robo.tecla("Tab")
    with robo.passo("a NF-e do MDF-e"):
        robo.clica("Documentos", "page tab", janela)
        robo.clica("Adicionar", "push button", janela)
        robo.clica("Terceiros", "radio button", janela)
        robo.preenche("Chave NF-e Terceiros", robo.chave_nfe, "text", janela)
        grava(robo, janela, robo.chave_nfe)
    with robo.passo("o caminhão e o motorista"):
        robo.clica("Dados Veículo/Motorista", "page tab", janela)
        veiculos = robo.espera("Veículos", "panel", janela)
        robo.clica("Adicionar", "push button", veiculos)
        robo.preenche("Placa", "ABC1D23", "text", veiculos)
        robo.tecla("Return")
        # The look-up fills the truck's description in (the manifest keeps its first ten letters).
        descricao = robo.espera("Descrição", "text", veiculos)
        fim = time.monotonic() + 20
        while not (len(robo.texto(descricao)) >= 10 and "CAMINHAO ROBO".startswith(robo.texto(descricao))):
            if time.monotonic() > fim:
                raise r.Falha("a descrição do caminhão mostra %r" % robo.texto(descricao))
            time.sleep(0.2)
        # The truck's usual driver, the register's, is offered with it.
        antes = robo.janelas()
        robo.clica("Gravar", "push button", veiculos)
        p.responde(robo, antes, r"(?s)O Motorista: VENDEDOR ROBO está vinculado ao veículo!.*"
                   r"Deseja adicioná-lo ao MDF-e\?", "Sim")
        motoristas = robo.espera("Motoristas", "panel", janela)
        robo.espera("VENDEDOR ROBO", "table cell", motoristas, prazo=20)
        robo.espera("Adicionar", "push button", veiculos)
    with robo.passo("o seguro da carga"):
        robo.clica("Dados Seguro", "page tab", janela)
        robo.clica("Adicionar", "push button", robo.espera("Seguros", "panel", janela))
        robo.clica("Emitente do MDF-e", "radio button", janela)
        robo.preenche("Seguradora", "SEGURADORA BOA", "text", janela)
        # CNPJ 33.164.021/0001-00, its check digits by the Receita Federal's modulo-11 rule.
        robo.preenche("Cnpj Seguradora", "33164021000100", "text", janela)
        robo.preenche("Nº Apólice", "APOL-77", "text", janela)
        averbacoes = robo.espera("Averbações", "panel", janela)
        robo.clica("Adicionar", "push button", averbacoes)
        robo.preenche("Número da Averbação", "0000000000000000000000000000000000770001", "text", averbacoes)
        grava(robo, averbacoes, "0000000000000000000000000000000000770001")
        robo.espera("Adicionar", "push button", averbacoes)
        grava(robo, janela, "SEGURADORA BOA")
    with robo.passo("o MDF-e salvo"):
        p.salva(robo, janela, "MDF-e")


def mdfe_enviado(robo, janela):
    """Envio Simplificado over the listed manifest: the local authority authorises it (status 100 of
    the MDF-e's answer table, homologation), and the list shows it authorised with its access key."""
    with robo.passo("Envio Simplificado do MDF-e"):
        robo.clica(robo.espera("Não Processado", "table cell", janela, prazo=30))
        antes = robo.janelas()
        robo.clica("Envio Simplificado", "push button", janela)
        p.responde(robo, antes, r"(?s)Tipo de Ambiente:\s*2.*Status da resposta: 100.*"
                   r"Autorizado o uso do MDF-e.*Protocolo: \d{15}", "OK", prazo=90)
    with robo.passo("o MDF-e autorizado"):
        robo.espera("Autorizado", "table cell", janela, prazo=30)
        emissao = robo.espera(re.compile(r"\d\d/\d\d/\d{4} \d\d:\d\d(:\d\d)?"), "table cell", janela)
        dia = datetime.datetime.strptime(robo.nome_de(emissao)[:10], "%d/%m/%Y").date()
        # The key by the MDF-e layout: state 31 (MG), year and month of issue, the issuer's CNPJ,
        # model 58, series 001, number 000000001, issue type 1 (normal), the 8-digit code and the
        # modulo-11 digit.
        inicio = "31" + dia.strftime("%y%m") + "11222333000181" + "58" + "001" + "000000001" + "1"
        celula = robo.espera(re.compile(inicio + r"\d{9}"), "table cell", janela, prazo=30)
        chave = robo.nome_de(celula)
        if int(chave[43]) != p.digito_chave(chave[:43]):
            raise r.Falha("o dígito da chave %s não confere" % chave)
    with robo.passo("o MDF-e autorizado leva o valor e o peso da carga"):
        # The authorised manifest's XML, read back by xmllint: the cargo's total value (vCarga, two
        # decimals) and gross weight (qCarga, four) as the layout writes them.
        xmls = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(robo.inst.raiz, "DFe")) for f in fs
                if f.startswith(chave) and f.endswith(".xml")]
        if not xmls:
            raise r.Falha("nenhum XML do MDF-e %s sob DFe: %r" % (chave, [f for _, _, fs in os.walk(
                os.path.join(robo.inst.raiz, "DFe")) for f in fs if f.endswith(".xml")][:20]))
        for campo, esperado in (("vCarga", "5000.00"), ("qCarga", "150.0000")):
            lido = subprocess.run(["xmllint", "--xpath", "string(//*[local-name()='tot']/*[local-name()='%s'])" % campo,
                                   xmls[0]], capture_output=True, text=True).stdout.strip()
            if lido != esperado:
                raise r.Falha("o MDF-e autorizado leva %s %r, não %s" % (campo, lido, esperado))


def encerrado(robo, janela):
    """Encerrar at the end of the trip: the local authority registers the closing (event status 135)
    and the list reads the manifest closed."""
    with robo.passo("Encerrar o MDF-e"):
        robo.clica(robo.espera("Autorizado", "table cell", janela))
        antes = robo.janelas()
        robo.menu("Opções MDF-e", "Encerrar", janela)
        p.responde(robo, antes, "Deseja realmente ENCERRAR o MDF-e\\?", "Sim")
        # The closing event's answer: status 135, "Evento registrado e vinculado a MDF-e", its protocol.
        p.responde(robo, antes, r"(?s)Status: 135.*Número de Protocolo: \d{15}.*"
                   r"Evento registrado e vinculado a MDF-e", "OK", prazo=90)
    with robo.passo("o MDF-e encerrado"):
        robo.espera("Encerrado", "table cell", janela, prazo=30)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, transportadora)
    p.vendedor(robo, principal)
    p.certificado(robo, principal)
    p.ambiente(robo, principal, ("MDF-e",))
    veiculo(robo, principal)
    with robo.passo("MDF-e"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("MDF-e", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        robo.clica("Inserir", "push button", janela)
        p.numeracao(robo)
    robo.chave_nfe = chave_nfe_de_terceiros(r.hoje())
    mdfe_digitado(robo, janela)
    mdfe_enviado(robo, janela)
    encerrado(robo, janela)
    robo.tecla("Escape")
    robo.espera_sumir(janela)
    p.cliente(robo, principal)
    viagem(robo, principal)
    relacao_viagens(robo, principal)


def quadro(robo, janela, nome):
    """The framed group of that caption (the trip's Veículo or Motorista), whose buttons are its own."""
    fim = time.monotonic() + 20
    while True:
        achados = robo.todos(janela, filtro=lambda o: robo.nome_de(o) == nome and
                             robo.papel(o) not in ("label", "page tab", "table column header", "table cell"))
        if achados:
            return achados[0]
        if time.monotonic() > fim:
            raise r.Falha("a janela não tem o quadro %r" % nome)
        time.sleep(0.2)


def viagem(robo, principal):
    """Movimento › Controle de Viagens: a trip with its order number and freight, the road's truck by its
    plate and the driver the truck is registered with, added as the window offers; saved."""
    with robo.passo("Movimento › Controle de Viagens"):
        # With no trip yet the window opens on a new one.
        janela = p.abre(robo, principal, "Movimento", "Controle de Viagens")
        robo.espera("Salvar", "push button", janela, habilitado=True)
    with robo.passo("a viagem digitada"):
        # The customer (the install's second person, after the driver) both sends and receives the
        # goods: picked up in the company's town, kept as the window asks, delivered in the customer's.
        robo.preenche("Remetente", "2", "text", janela)
        antes = robo.janelas()
        robo.tecla("Return")
        p.responde(robo, antes, "Código do município de coleta já preenchido", "Não")
        p.espera_texto(robo, "CLIENTE ROBO LTDA", janela)
        robo.preenche("Destinatário", "2", "text", janela)
        robo.tecla("Return")
        p.le_texto(robo, "Local de entrega", "3550308", janela)
        p.le_texto(robo, "Local de coleta", "3163201", janela)
        robo.preenche("Peso Bruto", "1000", "text", janela)
        robo.preenche("Número Pedido", PEDIDO_VIAGEM, "text", janela)
        robo.preenche("Valor Frete", FRETE_VIAGEM, "text", janela)
        robo.tecla("Tab")
    with robo.passo("o caminhão e o motorista da viagem"):
        robo.aba("Dados Veículo/Motorista", janela)
        veiculo = quadro(robo, janela, "Veículo")
        robo.clica("Adicionar", "push button", veiculo)
        robo.preenche("Placa", "ABC-1D23", "text", veiculo)
        robo.tecla("Return")
        antes = robo.janelas()
        robo.clica("Gravar", "push button", veiculo)
        p.responde(robo, antes, "O Motorista: VENDEDOR ROBO está vinculado ao veículo", "Sim")
        robo.espera("CAMINHAO ROBO", "table cell", janela, prazo=30)
        robo.espera("VENDEDOR ROBO", "table cell", quadro(robo, janela, "Motorista"), prazo=30)
    with robo.passo("a viagem salva"):
        # Saved, the trip gets its code (the company's first, 1), or the window goes back to its list.
        antes = robo.janelas()
        robo.clica("Salvar", "push button", janela)
        codigo = lambda: robo.acha("Código", "text", janela)
        p.ate_que(robo, antes, lambda: robo.acha("Inserir", "push button", janela) is not None or
                  (codigo() is not None and robo.texto(codigo()).strip() == "1"),
                  "Salvar", "a viagem não foi salva")
        # The list of trips names each by its main truck's plate.
        robo.espera("ABC-1D23", "table cell", janela, prazo=30)
    robo.tecla("Escape")
    robo.espera_sumir(janela)


def relacao_viagens(robo, principal):
    """"Controle de Viagens Sintético" of today (its period's default): the trip's line, its code (the
    company's first trip, 1), order number, sender and recipient, date and freight, and the freight
    total, the one trip's."""
    hoje = rel.hoje()
    rel.relatorio(robo, principal, "Controle de Viagens", "Controle de Viagens Sintético",
                  [r"(?m)^\s*1\s+%s\s+CLIENTE ROBO LTDA\s+CLIENTE ROBO LTDA\s+%s\s+R\$ ?%s" % (PEDIDO_VIAGEM, hoje, re.escape(FRETE_VIAGEM)),
                   r"Frete Total\s+R\$ ?%s" % re.escape(FRETE_VIAGEM)])

if __name__ == "__main__":
    r.principal(caminho)

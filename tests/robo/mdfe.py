"""The manifest road, from the login on an empty install, through the windows only: a carrier's data,
certificate and the MDF-e section in homologation, its driver and its truck; an MDF-e opened with a
third party's NF-e, sent to the local authority and authorised, then closed (encerramento) at the
end of the trip.

Expected values come from the MDF-e layout (the access key's fields and its modulo-11 digit) and the
authority's answer tables, never from what the program wrote.
"""
import datetime
import re
import time

import cte as c
import principal as p
import robo as r


def veiculo(robo, principal):
    """Cadastro › Veículos: the carrier's own truck, plate ABC1D23 of the Mercosur pattern, licensed in
    MG, driven by the employee registered above (the install's first person)."""
    with robo.passo("Cadastro › Veículos"):
        veiculos = p.abre(robo, principal, "Cadastro", "Veículos")
        robo.espera("Salvar", "push button", veiculos)
    with robo.passo("o caminhão digitado"):
        robo.preenche("Placa", "ABC1D23", "text", veiculos)
        robo.preenche("Descrição", "CAMINHAO ROBO", "text", veiculos)
        # RENAVAM 0063925034-3: its last digit by DENATRAN's modulo-11 rule over the first ten.
        robo.preenche("RENAVAM", "00639250343", "text", veiculos)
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
    fim = time.monotonic() + 20
    while not robo.todos(janela, "table cell", lambda o: robo.nome_de(o) == linha):
        m = p.mensagens(robo, antes)
        if m:
            raise r.Falha("Gravar respondeu: %s" % robo.arvore(m[-1]).replace("\n", " "))
        if time.monotonic() > fim:
            raise r.Falha("a lista não mostra %r" % linha)
        time.sleep(0.3)


def mdfe_digitado(robo, janela):
    """The manifest page by page: own cargo from São Paulo to Curitiba, its value and weight, the
    third party's NF-e, the truck and its driver."""
    with robo.passo("os dados do MDF-e"):
        robo.escolhe("Tipo Emitente", "Transporte Carga Propria", janela)
        # The IBGE codes of São Paulo and Curitiba.
        municipio(robo, janela, "Local de coleta", "3550308", "São Paulo")
        municipio(robo, janela, "Local de entrega", "4106902", "Curitiba")
        robo.preenche("Valor Carga", "5.000,00", "text", janela)
        robo.preenche("Peso Carga", "150", "text", janela)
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
        p.le_texto(robo, "Descrição", "CAMINHAO ROBO", veiculos)
        grava(robo, janela, "ABC1D23")
        motoristas = robo.espera("Motoristas", "panel", janela)
        robo.clica("Adicionar", "push button", motoristas)
        robo.preenche("Código", "1", "text", motoristas)
        robo.tecla("Return")
        p.le_texto(robo, "Nome", "VENDEDOR ROBO", motoristas)
        grava(robo, janela, "VENDEDOR ROBO")
    with robo.passo("o MDF-e salvo"):
        p.salva(robo, janela, "MDF-e")


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, c.transportadora)
    p.vendedor(robo, principal)
    p.certificado(robo, principal)
    c.ambiente(robo, principal, ("MDF-e",))
    veiculo(robo, principal)
    with robo.passo("MDF-e"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("MDF-e", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        antes = robo.janelas()
        robo.clica("Inserir", "push button", janela)
        c.numeracao(robo, antes)
    robo.chave_nfe = chave_nfe_de_terceiros(datetime.date.today())
    mdfe_digitado(robo, janela)
    raise r.Falha("explorando")


if __name__ == "__main__":
    r.principal(caminho)

"""The transport road, from the login on an empty install, through the windows only: the company's
data and certificate, the CT-e section in homologation, the sender and the recipient; a CT-e typed
with the sender's NF-e, sent to the local authority and authorised; its DACTE saved to PDF and read
back; a correction letter sent; the delivery proof registered.

Expected values come from the CT-e layout (the access key's fields and its modulo-11 digit, the
DACTE's boxes), never from what the program wrote.
"""
import datetime
import os
import re
import subprocess
import time

import principal as p
import robo as r


def chave_nfe_do_remetente(hoje):
    """The sender's NF-e the freight carries, keyed as the NF-e layout has it: state 35 (SP), year and
    month, the sender's CNPJ, model 55, series 001, number 000000123, issue type 1, the random code and
    the modulo-11 digit."""
    corpo = "35" + hoje.strftime("%y%m") + "11444777000161" + "55" + "001" + "000000123" + "1" + "20260001"
    return corpo + str(p.digito_chave(corpo))


def abre_cte(robo, principal):
    """Documentos Fiscais › CT-e, the button a carrier's ribbon shows."""
    with robo.passo("Documentos Fiscais › CT-e"):
        robo.clica("Documentos Fiscais", "page tab", principal)
        antes = robo.janelas()
        robo.clica("CT-e", "push button", principal)
        janela = robo.espera_janela_nova(antes)
        if robo.nome_de(janela) != "Emissão de CT-e":
            raise r.Falha("CT-e abriu %r" % robo.nome_de(janela))
    return janela


def transportadora(robo, janela):
    """The company made a carrier: the CT-e and MDF-e buttons show for a carrier only; its RNTRC, the
    road carrier's registration the CT-e's road group carries (8 digits)."""
    robo.clica("Transportadora", "check box", janela)
    robo.preenche("RNTRC", "12345678", "text", janela)


def parte(robo, janela, aba, codigo, nome):
    """A party of the CT-e on its page: its code typed and taken on Enter, read back as its name."""
    robo.clica(aba, "page tab", janela)
    robo.preenche("Código", codigo, "text", janela)
    robo.tecla("Return")
    p.espera_texto(robo, nome, janela)


def cte_digitado(robo, janela, chave_nfe):
    """The CT-e typed page by page: the sender pays, the recipient, the sender's NF-e, the freight
    with a toll, the cargo and its weight."""
    with robo.passo("o remetente e o destinatário do CT-e"):
        robo.escolhe("Tomador", "Remetente", janela)
        parte(robo, janela, "Remetente", "1", "CLIENTE ROBO LTDA")
        parte(robo, janela, "Destinatário", "2", "DESTINO ROBO LTDA")
    with robo.passo("a NF-e do remetente"):
        robo.clica("Documentos Vinculados", "page tab", janela)
        robo.clica("Adicionar Manual", "push button", janela)
        robo.preenche("Chave NF-e", chave_nfe, "text", janela)
        robo.preenche("Peso", "150", "text", janela)
        robo.preenche("Valor Total", "8.500,00", "text", janela)
        robo.clica("Gravar", "push button", janela)
        robo.espera(chave_nfe, "table cell", janela, prazo=20)
    with robo.passo("os valores do CT-e"):
        robo.clica("Valores do CTe", "page tab", janela)
        robo.preenche("Valor Frete", "1.000,00", "text", janela)
        robo.tecla("Tab")
        robo.preenche("Descrição(Máximo 15 caracteres)", "PEDAGIO", "text", janela)
        robo.preenche("Valor", "50,00", "text", janela)
        robo.clica("Gravar", "push button", janela)
        robo.espera("PEDAGIO", "table cell", janela, prazo=20)
        # The service's total is the freight and its components: 1.000,00 + 50,00.
        p.le_texto(robo, "Valor Total da Prestação", "R$ 1.050,00", janela)
    with robo.passo("a mercadoria do CT-e"):
        robo.clica("Mercadoria", "page tab", janela)
        robo.preenche("Produto predominante", "CAFE TORRADO", "text", janela)
        robo.preenche("Quantidade", "150", "text", janela)
        robo.escolhe("Tipo de Medida", re.compile(r"Quilo\(s\)"), janela)
        robo.clica("Gravar", "push button", janela)
        robo.espera("Quilo(s)", "table cell", janela, prazo=20)
    with robo.passo("o CT-e salvo"):
        p.salva(robo, janela, "CT-e")
        robo.espera("Não Processado", "table cell", janela, prazo=30)


def cte_enviado(robo, janela):
    """Envio Simplificado over the listed CT-e: the local authority authorises it (status 100 of the
    CT-e's answer table) and the list reads it as sent; its key, read in the list."""
    with robo.passo("Envio Simplificado do CT-e"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela, prazo=30))
        antes = robo.janelas()
        robo.clica("Envio Simplificado", "push button", janela)
    with robo.passo("o CT-e autorizado"):
        # The authorisation's status 100 of the CT-e's answer table, in homologation (tpAmb 2), with
        # its 15-digit protocol.
        lido = p.responde(robo, antes, r"(?s)Tipo de Ambiente:\s*2.*Status da resposta: 100.*"
                          r"Autorizado o uso do CT-e.*Protocolo: \d{15}", "OK", prazo=90)
        protocolo = re.search(r"Protocolo: (\d{15})", lido).group(1)
        robo.espera("Autorizado", "table cell", janela, prazo=30)
    return protocolo


def dacte_pdf(robo, janela, protocolo):
    """Opções CT-e › Salvar PDF into the folder offered, the install's own, and the DACTE read back."""
    pasta = os.path.join(robo.inst.raiz, "DFe", "CTe", "PDF")
    with robo.passo("Opções CT-e › Salvar PDF"):
        # The day of issue as the list shows it, the company's own clock (its state's).
        emissao = robo.espera(re.compile(r"\d\d/\d\d/\d{4} \d\d:\d\d(:\d\d)?"), "table cell", janela)
        dia = datetime.datetime.strptime(robo.nome_de(emissao)[:10], "%d/%m/%Y").date()
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela))
        robo.menu("Opções CT-e", "Salvar PDF", janela)
        escolha = robo.espera(re.compile("Selecione.*"), "dialog", prazo=30)
        if robo.nome_de(robo.espera(re.compile(".*"), "combo box", escolha)) != pasta:
            raise r.Falha("a escolha da pasta não oferece %s" % pasta)
        robo.clica("Selecionar", "push button", escolha)
        robo.espera_sumir(escolha)
        fim = time.monotonic() + 60
        while not [f for f in os.listdir(pasta) if f.endswith(".pdf")] and time.monotonic() < fim:
            time.sleep(0.5)
        arquivos = [f for f in os.listdir(pasta) if f.endswith(".pdf")]
        if len(arquivos) != 1:
            raise r.Falha("a pasta %s tem %r, não um PDF" % (pasta, arquivos))
    with robo.passo("o DACTE lido do PDF"):
        texto = subprocess.run(["pdftotext", "-layout", os.path.join(pasta, arquivos[0]), "-"],
                               capture_output=True, text=True, check=True).stdout
        with open(os.path.join(robo.pasta, "dacte.txt"), "w") as f:
            f.write(texto)
        conferidos = confere_dacte(robo, texto, protocolo, dia)
        robo.mostra_conferido(os.path.join(pasta, arquivos[0]), conferidos)


def confere_dacte(robo, texto, protocolo, hoje):
    """The DACTE as the CT-e layout and the DACTE's manual lay it out; hoje, the day of issue."""
    corrido = re.sub(r"\s+", "", texto)
    # The key: state 31 (MG), year and month of issue, the issuer's CNPJ, model 57, series 001, number
    # 000000001, issue type 1 (normal), then the 8-digit random code and the modulo-11 digit.
    inicio = "31" + hoje.strftime("%y%m") + "11222333000181" + "57" + "001" + "000000001" + "1"
    m = re.search(inicio + r"(\d{8})(\d)", corrido)
    if not m:
        raise r.Falha("o DACTE não traz a chave que começa por %s" % inicio)
    chave = m.group(0)
    if int(m.group(2)) != p.digito_chave(chave[:43]):
        raise r.Falha("o dígito da chave %s não confere" % chave)
    robo.chave_cte = chave
    esperados = [
        p.em_quatro(chave),  # the key in groups of four, under its bar code
        protocolo,
        # In homologation the parties' names are the fixed text the layout requires; each party is
        # told by its CNPJ.
        "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
        "11.444.777/0001-61", "12.345.678/0001-95",
        # The issuer and its road carrier's registration.
        "11.222.333/0001-81", "0623079040081", "RUA DA BAHIA, 1200", "12345678",
        "RODOVIÁRIO", "CAFE TORRADO", "8.500,00", "150,0000",
        # The service: the toll component, the total (freight and toll) and the amount to receive.
        "PEDAGIO", "50,00", "1.050,00", "1.000,00",
        # The sender's NF-e among the originating documents, its key grouped as well.
        p.em_quatro(robo.chave_nfe),
        hoje.strftime("%d/%m/%Y"),
    ]
    for esperado in esperados:
        if esperado not in texto:
            raise r.Falha("o DACTE não traz %r" % esperado)
    if not re.search(r"MODELO\s+SÉRIE\s+NÚMERO.*\n.*57\s+1\s+000\.000\.001", texto):
        raise r.Falha("o DACTE não traz modelo 57, série 1, número 000.000.001")
    return esperados + ["modelo 57, série 1, número 000.000.001"]


def carta_de_correcao(robo, janela):
    """Opções CT-e › Carta de Correção: a letter correcting the general observations, saved and sent;
    the local authority registers it (status 135 of the event's answer table)."""
    with robo.passo("Opções CT-e › Carta de Correção"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela))
        antes = robo.janelas()
        robo.menu("Opções CT-e", re.compile(r"Carta de Correção\s*"), janela)
        cc = robo.espera_janela_nova(antes)
        if robo.nome_de(cc) != "Carta de Correção":
            raise r.Falha("Carta de Correção abriu %r" % robo.nome_de(cc))
        robo.clica("Inserir", "push button", cc)
        # The company's first letter for this CT-e: sequence 1.
        p.le_texto(robo, "Sequência", "1", cc)
    with robo.passo("a correção digitada"):
        robo.clica("Inserir Item", "push button", cc)
        robo.escolhe("Grupo Alterado", "Dados complementares do CT-e", cc)
        robo.escolhe("Campo Alterado", "Observações Gerais", cc)
        robo.preenche("Valor Alterado", "ENTREGAR NA DOCA 3", "text", cc)
        robo.clica("Salvar Item", "push button", cc)
        robo.espera("ENTREGAR NA DOCA 3", "table cell", cc, prazo=20)
    with robo.passo("a carta salva"):
        p.salva(robo, cc, "Carta de Correção")
        robo.espera(robo.chave_cte, "table cell", cc, prazo=30)
    with robo.passo("a carta enviada"):
        robo.clica(robo.espera(robo.chave_cte, "table cell", cc))
        antes = robo.janelas()
        robo.clica("Envio Simplificado", "push button", cc)
        # The event's answer: status 135, "Evento registrado e vinculado a CT-e", with its protocol.
        p.responde(robo, antes, r"(?s)Status da resposta: 135.*Número de Protocolo: \d{15}.*"
                   r"Evento registrado e vinculado a CT-e", "OK", prazo=90)
    robo.tecla("Escape")
    robo.espera_sumir(cc)


def comprovante_de_entrega(robo, janela):
    """Opções CT-e › Eventos › Comprovante de Entrega: who received the cargo, their document, the NF-e delivered
    and a photograph of the delivery, sent as the CT-e's delivery-proof event."""
    foto = os.path.join(robo.inst.raiz, "entrega.jpg")
    subprocess.run(["convert", "-size", "64x48", "xc:gray", foto], check=True)
    with robo.passo("Opções CT-e › Eventos › Comprovante de Entrega"):
        robo.clica(robo.espera("CLIENTE ROBO LTDA", "table cell", janela))
        antes = robo.janelas()
        robo.submenu("Opções CT-e", "Eventos", "Comprovante de Entrega", janela)
        dados = robo.espera("Dados de Entrega Ct-e", "dialog", prazo=30)
        p.le_texto(robo, "Chave de Acesso Cte", robo.chave_cte, dados)
        robo.preenche("Nome Recebedor", "JOSE RECEBEDOR", "text", dados)
        robo.preenche("Número Doc. (Sem Ponto)", "123456789", "text", dados)
        robo.preenche("NF-e de Referência", robo.chave_nfe, "text", dados)
    with robo.passo("a imagem da entrega"):
        robo.clica("Selecionar Imagem de Referência", "push button", dados)
        escolha = robo.espera("Selecione a Imagem da Entrega", "dialog", prazo=30)
        robo.preenche("Nome do arquivo:", foto, "text", escolha)
        # The name typed drops the completion list under it; a press on Abrir while it shows only
        # closes that list, as it does for a user, who presses again.
        for _ in range(3):
            robo.clica("Abrir", "push button", escolha)
            try:
                robo.espera_sumir(escolha, prazo=5)
                break
            except r.Falha:
                continue
        robo.espera_sumir(escolha)
        p.le_texto(robo, "Imagem de Referência", foto, dados)
    with robo.passo("o comprovante enviado"):
        antes = robo.janelas()
        robo.clica("Confirmar", "push button", dados)
        # The event's answer: status 135 with its protocol; the dialog has closed.
        p.responde(robo, antes, r"(?s)Retorno CTe:.*Status: 135.*Número de Protocolo: \d{15}.*"
                   r"Evento registrado e vinculado a CT-e", "OK", prazo=90)
        robo.espera_sumir(dados)
        # The CT-e stays authorised after its events.
        robo.espera("Autorizado", "table cell", janela, prazo=30)


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    p.empresa(robo, principal, transportadora)
    p.cliente(robo, principal)
    # The recipient, the install's second person; CNPJ 12.345.678/0001-95 by the Receita Federal's
    # modulo-11 rule.
    p.pessoa(robo, principal, "DESTINO ROBO LTDA", "Cliente", "12345678000195")
    p.certificado(robo, principal)
    p.ambiente(robo, principal, ("CT-e", "MDF-e"))
    cte = abre_cte(robo, principal)
    with robo.passo("Inserir"):
        robo.clica("Inserir", "push button", cte)
        p.numeracao(robo)
    robo.chave_nfe = chave_nfe_do_remetente(r.hoje())
    cte_digitado(robo, cte, robo.chave_nfe)
    protocolo = cte_enviado(robo, cte)
    dacte_pdf(robo, cte, protocolo)
    carta_de_correcao(robo, cte)
    comprovante_de_entrega(robo, cte)
    robo.tecla("Escape")
    robo.espera_sumir(cte)


if __name__ == "__main__":
    r.principal(caminho)

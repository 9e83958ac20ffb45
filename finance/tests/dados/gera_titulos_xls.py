#!/usr/bin/python3
# Writes titulos.xls, the binary-workbook fixture of the title import tests (needs python3-xlwt;
# only to write it again, the tests read the file as it is committed).
import datetime
import os
import xlwt

CABECALHO = ["Data", "Serviço", "Valor", "CPF/CNPJ", "Cliente", "Endereco", "Numero", "Complemento", "Bairro",
             "Municipio", "Uf", "Cep", "Contato", "Email"]
livro = xlwt.Workbook(encoding="utf-8")
folha = livro.add_sheet("Titulos")
for c, t in enumerate(CABECALHO):
    folha.write(0, c, t)
data = xlwt.easyxf(num_format_str="dd/mm/yyyy")
linhas = [
    [datetime.date(2025, 5, 10), "manutenção", 150.5, "52998224725", "ana lima", "rua a", "12", "", "centro",
     "vitória", "es", "29000-000", "2733334444", "ana@exemplo.com"],
    ["10/05/2025", "", "0,89", "123", "", "rua b", "12A", "", "centro", "serra", "es", "29160-000", "", ""],
]
for l, linha in enumerate(linhas, start=1):
    for c, v in enumerate(linha):
        if isinstance(v, datetime.date):
            folha.write(l, c, v, data)
        elif v != "":
            folha.write(l, c, v)
livro.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "titulos.xls"))

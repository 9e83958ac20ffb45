"""The restaurant's reports, from the login on an install whose point of sale took four orders on tables
today (scripts/run's QUORVANE_PDV_MESAS=1 writes what the point-of-sale program leaves; this system
never takes a table order itself), through the windows only: the report hub's "Restaurante" family,
each report confirmed with its filters to its preview, exported to PDF and read back.

The point of sale's evening, at terminal 1 ("PDV 01"), each order of plates at R$ 45,00
to the consumer "CONSUMIDOR DO PDV":
order 1 on table 7, 2 plates, cover charge R$ 10,00 and tip R$ 9,00; order 2 on table 3, 1 plate and a
tip of R$ 4,50; order 3 on table 7, 1 plate; order 4 on table 12, 4 plates, cancelled. An order's net
value is its plates plus its cover charge and tip.

The expected values: an ABC curve ranks each table by its share of the period's net sales of plates on
live orders (table 7: 135,00 of 180,00, 75 %; table 3: 45,00, 25 %), the cancelled order out; the
orders' list, analytic, of the finished orders, one line each, the day's and the page's totals summed.
"""
import os
import re

import relatorios as rel
import robo as r


def sem_cancelado(texto):
    if re.search(r"^\s*4\s+12\s", texto, re.M):
        raise r.Falha("o pedido cancelado da mesa 12 está entre os finalizados:\n%s" % texto[:1500])


def caminho(robo):
    robo.entra()
    principal = robo.espera("Quorvane", "frame")
    rel.relatorio(robo, principal, "Restaurante", "Curva Abc Mesas",
                  [r"\n\s*7\s+R\$ ?135,00\s+75,00 %", r"\n\s*3\s+R\$ ?45,00\s+25,00 %",
                   r"Total Registros:\s+2\s+Total de Líquido:\s+R\$ ?180,00"],
                  legendas=("Período",))
    rel.relatorio(robo, principal, "Restaurante", "Relação de Pedido Por Mesa",
                  [rel.hoje(),
                   r"\n\s*1\s+7\s+CONSUMIDOR DO PDV\s+1\s+R\$ ?90,00\s+R\$ ?0,00\s+R\$ ?0,00\s+R\$ ?10,00\s+9,00\s+"
                   r"R\$ ?109,00",
                   r"\n\s*2\s+3\s+CONSUMIDOR DO PDV\s+1\s+R\$ ?45,00\s+R\$ ?0,00\s+R\$ ?0,00\s+R\$ ?0,00\s+4,50\s+"
                   r"R\$ ?49,50",
                   r"\n\s*3\s+7\s+CONSUMIDOR DO PDV\s+1\s+R\$ ?45,00\s+R\$ ?0,00\s+R\$ ?0,00\s+R\$ ?0,00\s+0,00\s+"
                   r"R\$ ?45,00",
                   r"Mesas:\s+3\s+Total:\s+R\$ ?180,00\s+R\$ ?0,00\s+R\$ ?0,00\s+R\$ ?10,00\s+13,50\s+R\$ ?203,50",
                   r"Total Mesas:\s+3\s+Total Geral:\s+180,00\s+0,00\s+0,00\s+10,00\s+13,50\s+203,50",
                   sem_cancelado],
                  legendas=("Período",), opcoes=(("Analítico", "radio button"), ("Finalizados", "radio button")))


if __name__ == "__main__":
    # The point of sale's table orders, written by scripts/run.
    os.environ["QUORVANE_PDV_MESAS"] = "1"
    r.principal(caminho)

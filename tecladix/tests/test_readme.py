"""The read-me the installation links to: Windows-1252 text with CR LF line ends, naming the
administrator that the shipped Senha.rew defines and every file that holds students' work."""
import os
import unittest

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")


def read(name):
    with open(os.path.join(DATA, name), "rb") as f:
        return f.read()


class ReadMe(unittest.TestCase):
    def test_is_windows_text_naming_the_shipped_administrator_and_files(self):
        raw = read("LEIA-ME.txt")
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertEqual(raw.count(b"\n"), raw.count(b"\r\n"), "every line ends in CR LF")
        self.assertEqual(raw.count(b"\r"), raw.count(b"\r\n"))
        text = raw.decode("cp1252")
        self.assertIn("Digitação", text)
        name, password = read("Senha.rew").decode("cp1252").split("\r\n")[:2]
        self.assertIn(f"Nome:  {name}", text)
        self.assertIn(f"Senha: {password}", text)
        for student_file in ("Usuarios.txt", "Senhas.txt", "Posicao.txt", "Posicao2.txt", "Posicao3.txt",
                             "Historico.txt", "Tempo.txt", "Senha.rew"):
            self.assertIn(student_file, text)


if __name__ == "__main__":
    unittest.main()
